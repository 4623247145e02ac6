/*
 * Builds the frame of the main window: a tab widget with OK and Help in its corner, three pages,
 * and a status bar of four panels. The constructor creates the tab widget before createPages,
 * which adds the pages to it. Size and place follow once the controls exist, and the handlers are
 * connected last.
 */
#include "main_window/TfrmTemplates.h"

#include "controls/FormBuilders.h"
#include "help/HelpContexts.h"
#include "main_window/SettingsFileWatch.h"
#include "main_window/WindowGeometry.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmTemplates::TfrmTemplates(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("frmTemplates"));
    setWindowTitle(QStringLiteral("Templates"));

    pcQuorvel = named(new QTabWidget, "pcQuorvel");
    pcQuorvel->setDocumentMode(false);
    // OK and Help sit at the right end of the page control's tab row.
    auto *corner = new QWidget;
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 2);
    bbOK = button("bbOK");
    bbHelp = button("bbHelp");
    bbOK->setAutoDefault(false);
    bbHelp->setAutoDefault(false);
    bbOK->setProperty(HelpContextProperty, HelpContext::OkButton);
    bbHelp->setProperty(HelpContextProperty, HelpContext::HelpButton);
    cornerLayout->addWidget(bbOK);
    cornerLayout->addWidget(bbHelp);
    pcQuorvel->setCornerWidget(corner, Qt::TopRightCorner);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(pcQuorvel);
    // The window takes ownership of central, whose layout has already made pcQuorvel its child, so
    // these widgets are deleted with the window.
    setCentralWidget(central);

    createPages();
    createCommands();
    createPopupMenus();
    createStatusBar();

    // The design size goes first, because restoreWindowGeometry leaves the window as it is when
    // nothing is stored or the stored geometry fits no screen.
    resize(601, 478);
    restoreWindowGeometry(*this);
    m_fileWatch = new SettingsFileWatch(this);
    connectHandlers();
}

TfrmTemplates::~TfrmTemplates() = default;

void TfrmTemplates::createPages()
{
    tsTemplates = new TemplatesPage(m_loaded, m_writes);
    tsOptions = new OptionsPage(m_loaded, m_writes);
    tsEditor = new EditorPage(m_loaded);
    // Set on the page itself, so that F1 in a control without a help number of its own finds this
    // one on the way up.
    tsEditor->setProperty(HelpContextProperty, HelpContext::EditorPage);
    // The first page added becomes the current one and is shown, which lays
    // it out at once at a size it will not keep; each page is laid out once,
    // when the window shows.
    const std::pair<QWidget *, QString> pages[] = {
        {tsTemplates, QStringLiteral("Templates")},
        {tsOptions, QStringLiteral("Options")},
        {tsEditor, QStringLiteral("Editor")},
    };
    for (const auto &[page, caption] : pages) {
        page->layout()->setEnabled(false);
        pcQuorvel->addTab(page, caption);
        // Switched on again right after addTab; a layout left disabled would not arrange the
        // page's controls.
        page->layout()->setEnabled(true);
    }
}

void TfrmTemplates::createStatusBar()
{
    // One width for each element of sbTemplates: the loop runs to that array's size and reads both
    // with the same index.
    const int panelWidths[] = {50, 150, 250, 25};
    for (std::size_t i = 0; i < sbTemplates.size(); ++i) {
        sbTemplates[i] = new QLabel;
        sbTemplates[i]->setObjectName(QStringLiteral("sbTemplatesPanel%1").arg(i));
        sbTemplates[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        sbTemplates[i]->setMinimumWidth(panelWidths[i]);
        // By default a label guesses the format, and a text that looks like markup would be shown
        // as rich text.
        sbTemplates[i]->setTextFormat(Qt::PlainText);
        // The third panel alone has a stretch factor, so it takes the spare width and its 250 is
        // only a minimum.
        statusBar()->addWidget(sbTemplates[i], i == 2 ? 1 : 0);
    }
    sbTemplates[2]->setAlignment(Qt::AlignCenter);
    statusBar()->setSizeGripEnabled(true);
}
