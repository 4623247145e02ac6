/*
 * Builds the main window: a tab control with the Templates, Options and Editor pages, OK and Help
 * in its corner, and a status bar of four panels. The pages are handed the window's m_loaded and
 * report back through signals, which connectHandlers turns into caption, status bar, hotkey and
 * page changes. No settings are read during construction; that is left to start().
 */
#include "main_window/MainWindow.h"

#include "controls/FormBuilders.h"
#include "help/HelpContexts.h"
#include "main_window/SettingsFileWatch.h"
#include "main_window/WindowCaption.h"
#include "main_window/WindowGeometry.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "platform/GuardedSlot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The order matters: connectHandlers uses the pages and m_fileWatch, so both must exist by then.
// Connecting last also means that the currentChanged signal from adding the first tab reaches no
// handler while the window is half built.
MainWindow::MainWindow(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Templates"));

    m_pages = named(new QTabWidget, "pages");
    m_pages->setDocumentMode(false);
    // OK and Help sit at the right end of the page control's tab row.
    auto *corner = new QWidget;
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 2);
    m_okButton = button("okButton");
    m_helpButton = button("helpButton");
    m_okButton->setAutoDefault(false);
    m_helpButton->setAutoDefault(false);
    // helpContextOf starts at the focused widget and climbs its parents until it meets a nonzero
    // context, so a button's own topic wins over that of anything around it.
    m_okButton->setProperty(HelpContextProperty, HelpContext::OkButton);
    m_helpButton->setProperty(HelpContextProperty, HelpContext::HelpButton);
    cornerLayout->addWidget(m_okButton);
    cornerLayout->addWidget(m_helpButton);
    m_pages->setCornerWidget(corner, Qt::TopRightCorner);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(m_pages);
    setCentralWidget(central);

    createPages();
    createCommands();
    createPopupMenus();
    createStatusBar();

    // Comes before the restore, so that a restored geometry overrides this default size.
    resize(601, 478);
    restoreWindowGeometry(*this);
    m_fileWatch = new SettingsFileWatch(this);
    connectHandlers();
}

// Qt deletes the child widgets in the base class's destructor, after members such as m_loaded and
// m_writes are gone, so a page's destructor must not use them.
MainWindow::~MainWindow() = default;

// Needs m_pages. The pages are created without a parent; addTab places each in the tab control,
// which then owns it.
void MainWindow::createPages()
{
    m_templatesPage = new TemplatesPage(m_loaded, m_writes);
    m_optionsPage = new OptionsPage(m_loaded, m_writes);
    m_editorPage = new EditorPage(m_loaded);
    // Set on the page itself, so it serves every control inside that has no context of its own.
    m_editorPage->setProperty(HelpContextProperty, HelpContext::EditorPage);
    // The first page added becomes the current one and is shown, which lays
    // it out at once at a size it will not keep; each page is laid out once,
    // when the window shows.
    const std::pair<QWidget *, QString> pages[] = {
        {m_templatesPage, QStringLiteral("Templates")},
        {m_optionsPage, QStringLiteral("Options")},
        {m_editorPage, QStringLiteral("Editor")},
    };
    for (const auto &[page, caption] : pages) {
        // Each page must have set its layout in its constructor, as the pointer is used unchecked.
        page->layout()->setEnabled(false);
        m_pages->addTab(page, caption);
        page->layout()->setEnabled(true);
    }
}

void MainWindow::createStatusBar()
{
    // One width for each entry of m_statusPanels, which sets the loop's bound; a further panel
    // needs a further width here.
    const int panelWidths[] = {50, 150, 250, 25};
    for (std::size_t i = 0; i < m_statusPanels.size(); ++i) {
        m_statusPanels[i] = new QLabel;
        m_statusPanels[i]->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        m_statusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_statusPanels[i]->setMinimumWidth(panelWidths[i]);
        // Keeps text that looks like markup, such as "<b>", from being rendered as formatting.
        m_statusPanels[i]->setTextFormat(Qt::PlainText);
        // Only panel 2 stretches, taking the spare width; the others get no share of it.
        statusBar()->addWidget(m_statusPanels[i], i == 2 ? 1 : 0);
    }
    m_statusPanels[2]->setAlignment(Qt::AlignCenter);
    statusBar()->setSizeGripEnabled(true);
}

// The events of the frame and of its pages' signals, each handler guarded
// where it is connected.
void MainWindow::connectHandlers()
{
    // optionsPageKept may ask about unsaved edits and switch back to Options with the tab signals
    // blocked. The caption is then left alone, since the page shown is the same as before.
    connect(m_pages, &QTabWidget::currentChanged, this, guarded([this] {
                if (!optionsPageKept())
                    showPageCaption();
            }));

    connect(m_templatesPage, &TemplatesPage::selectionChanged, this, guarded([this] {
                showTemplatesCaption();
                updateStatusBar();
            }));
    // A note covers the panels for StatusMessageTimeout, 5000 ms, after which they show again.
    const auto showNote = [this](const QString &text) { statusBar()->showMessage(text, StatusMessageTimeout); };
    connect(m_templatesPage, &TemplatesPage::statusMessage, this, showNote);
    connect(m_editorPage, &EditorPage::statusMessage, this, showNote);
    connect(m_fileWatch, &SettingsFileWatch::changed, this,
            [this](const QString &file) { runGuarded([this, file] { followFileOnDisk(file); }); });
    connect(m_templatesPage, &TemplatesPage::aboutRequested, this, guarded([this] { showAboutBox(); }));
    connect(m_optionsPage, &OptionsPage::hotkeyStored, this,
            [this](const QString &hotkey) { runGuarded([this, hotkey] { grabHotkey(hotkey); }); });
    // With type "A" and name "b.txt", windowCaption is given "A:b.txt".
    connect(m_editorPage, &EditorPage::fileShown, this, [this](const QString &name) {
        setWindowTitle(windowCaption(m_templatesPage->selection().devType + QLatin1Char(':') + name));
    });
    // This switch raises currentChanged too, so unsaved edits on the Options page can still hold
    // the user there.
    connect(m_editorPage, &EditorPage::showRequested, this, [this] { m_pages->setCurrentWidget(m_editorPage); });
    // Shows the entry again after a save, so that the Templates page does not keep the text from
    // before it.
    connect(m_editorPage, &EditorPage::saved, this, guarded([this] { m_templatesPage->showCurrentEntry(); }));
}
