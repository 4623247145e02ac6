#include "main_window/TfrmTemplates.h"

#include "controls/ClickCheckBox.h"
#include "controls/Commands.h"
#include "controls/ElidingComboBox.h"
#include "controls/FormBuilders.h"
#include "help/HelpContexts.h"
#include "pages/editor/EditorPage.h"
#include "UAbout/QuorvelPicture.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "main_window/WindowGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    setCentralWidget(central);

    createTemplatesPage();
    createOptionsPage();
    createEditorPage();
    createCommands();
    createPopupMenus();

    const int panelWidths[] = {50, 150, 250, 25};
    for (std::size_t i = 0; i < sbTemplates.size(); ++i) {
        sbTemplates[i] = new QLabel;
        sbTemplates[i]->setObjectName(QStringLiteral("sbTemplatesPanel%1").arg(i));
        sbTemplates[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        sbTemplates[i]->setMinimumWidth(panelWidths[i]);
        sbTemplates[i]->setTextFormat(Qt::PlainText);
        statusBar()->addWidget(sbTemplates[i], i == 2 ? 1 : 0);
    }
    sbTemplates[2]->setAlignment(Qt::AlignCenter);
    statusBar()->setSizeGripEnabled(true);

    resize(601, 478);
    restoreWindowGeometry(*this);
    connectHandlers();
}

TfrmTemplates::~TfrmTemplates() = default;

void TfrmTemplates::createTemplatesPage()
{
    tsTemplates = named(new QWidget, "tsTemplates");
    tsTemplates->setProperty(HelpContextProperty, HelpContext::TemplatesPage);
    pcQuorvel->addTab(tsTemplates, QStringLiteral("Templates"));

    lblDevType = label("lblDevType");
    lbDevTypes = named(new SortedListBox, "lbDevTypes");
    edDevType = edit("edDevType");
    cbDevTypeStandard = named(new ClickCheckBox, "cbDevTypeStandard");
    lblDevTypeComment = label("lblDevTypeComment");
    edDevTypeComment = edit("edDevTypeComment");
    lblIniFile = label("lblIniFile");
    bbIniEdit = button("bbIniEdit");
    bbIniReload = button("bbIniReload");
    imAbout = label("imAbout");
    imAbout->setPixmap(quorvelPicture(40));
    imAbout->setFixedSize(41, 41);
    imAbout->setCursor(Qt::PointingHandCursor);
    imAbout->setToolTip(QStringLiteral("About Quorvel"));
    onLeftClick(imAbout, guarded([this] { imAboutClick(); }));
    bbAddDT = button("bbAddDT");
    bbUpdateDT = button("bbUpdateDT");
    bbCopyDT = button("bbCopyDT");
    bbDeleteDT = button("bbDeleteDT");
    lblTemplateType = label("lblTemplateType");
    lblTemplateInfo = label("lblTemplateInfo");
    lblTemplateInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sgTemplateTypes = named(new StringGrid, "sgTemplateTypes");
    bbAddTT = button("bbAddTT");
    bbUpdateTT = button("bbUpdateTT");
    bbDeleteTT = button("bbDeleteTT");
    lblTemplateCopy = label("lblTemplateCopy", QStringLiteral("Copy to ..."));
    bbTemplateToClipboard = button("bbTemplateToClipboard");
    bbTemplateToActiveWindow = button("bbTemplateToActiveWindow");
    cbWindowsList = named(new ElidingComboBox, "cbWindowsList");
    // Room for a usual window title; a longer one shows elided.
    cbWindowsList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbWindowsList->setMinimumContentsLength(24);
    cbWindowsList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bbRefreshWindowsList = button("bbRefreshWindowsList", QStringLiteral("&Refresh"));
    lblWindowsList = label("lblWindowsList");
    bbTemplateEdit = button("bbTemplateEdit");
    mmTemplate = textView("mmTemplate");

    lblDevType->setBuddy(lbDevTypes);
    lblDevTypeComment->setBuddy(edDevTypeComment);
    lblIniFile->setBuddy(bbIniEdit);
    lblTemplateType->setBuddy(sgTemplateTypes);
    lblTemplateCopy->setBuddy(bbTemplateToClipboard);
    lblWindowsList->setBuddy(cbWindowsList);

    // The development types on the left, the template entries of the selected
    // one on the right, and below them the output row over the template text.
    lbDevTypes->setMaximumWidth(160);
    edDevType->setMaximumWidth(160);
    edDevTypeComment->setMaximumWidth(160);
    lbDevTypes->setMinimumWidth(113);

    auto *page = new QGridLayout(tsTemplates);
    page->setHorizontalSpacing(6);
    page->addWidget(lblDevType, 0, 0);
    auto *gridHeader = new QHBoxLayout;
    // The caption takes the free width: Qt sizes a label with an accelerator
    // a pixel or two short, which cuts off its last letter when it gets no
    // more than its size.
    gridHeader->addWidget(lblTemplateType, 1);
    gridHeader->addWidget(lblTemplateInfo);
    page->addLayout(gridHeader, 0, 2);

    page->addWidget(lbDevTypes, 1, 0);
    page->addLayout(column({bbAddDT, bbUpdateDT, bbCopyDT, bbDeleteDT}), 1, 1);
    page->addWidget(sgTemplateTypes, 1, 2);
    page->addLayout(column({bbAddTT, bbUpdateTT, bbDeleteTT}), 1, 3);

    auto *devTypeDetails = column({edDevType, cbDevTypeStandard, lblDevTypeComment, edDevTypeComment, lblIniFile,
                                   bbIniEdit, bbIniReload, imAbout});
    devTypeDetails->setAlignment(bbIniEdit, Qt::AlignLeft);
    devTypeDetails->setAlignment(bbIniReload, Qt::AlignLeft);
    page->addLayout(devTypeDetails, 2, 0);

    // The ways out over the template text: the copy buttons, then the
    // window list with its label beside it, then the text itself.
    auto *copyRow = new QHBoxLayout;
    copyRow->addWidget(lblTemplateCopy);
    copyRow->addWidget(bbTemplateToClipboard);
    copyRow->addWidget(bbTemplateToActiveWindow);
    copyRow->addStretch();
    copyRow->addWidget(bbTemplateEdit);
    auto *windowsRow = new QHBoxLayout;
    windowsRow->addWidget(lblWindowsList);
    windowsRow->addWidget(cbWindowsList, 1);
    windowsRow->addWidget(bbRefreshWindowsList);
    auto *output = new QVBoxLayout;
    output->addLayout(copyRow);
    output->addLayout(windowsRow);
    output->addWidget(mmTemplate, 1);
    page->addLayout(output, 2, 1, 1, 3);

    page->setColumnStretch(2, 1);
    page->setRowStretch(1, 2);
    page->setRowStretch(2, 3);
}

void TfrmTemplates::createOptionsPage()
{
    tsOptions = named(new QWidget, "tsOptions");
    tsOptions->setProperty(HelpContextProperty, HelpContext::OptionsPage);
    pcQuorvel->addTab(tsOptions, QStringLiteral("Options"));

    lblAuthor = label("lblAuthor");
    lblAuthorName = label("lblAuthorName");
    lblAuthorEMail = label("lblAuthorEMail");
    lblAuthorWebSite = label("lblAuthorWebSite");
    lblVarious = label("lblVarious");
    lblTemplateDir = label("lblTemplateDir");
    lblLanguageFile = label("lblLanguageFile");
    edAuthorName = edit("edAuthorName");
    edAuthorEMail = edit("edAuthorEMail");
    edAuthorWebSite = edit("edAuthorWebSite");
    edTemplateDir = edit("edTemplateDir");
    edLanguageFile = edit("edLanguageFile");
    cbReplaceAuthorInfo = named(new QCheckBox, "cbReplaceAuthorInfo");
    bbSaveOptions = button("bbSaveOptions");

    makeHeading(lblAuthor);
    makeHeading(lblVarious);
    lblAuthorName->setBuddy(edAuthorName);
    lblAuthorEMail->setBuddy(edAuthorEMail);
    lblAuthorWebSite->setBuddy(edAuthorWebSite);
    lblTemplateDir->setBuddy(edTemplateDir);
    lblLanguageFile->setBuddy(edLanguageFile);
    for (QLineEdit *field : {edAuthorName, edAuthorEMail, edAuthorWebSite, edTemplateDir, edLanguageFile})
        field->setMinimumWidth(185);

    // Labels in one column, their fields in the next; the save button at the
    // top right of the page.
    auto *grid = new QGridLayout(tsOptions);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(10);
    int row = 0;
    grid->addWidget(lblAuthor, row++, 0, 1, 2);
    grid->addWidget(lblAuthorName, row, 0);
    grid->addWidget(edAuthorName, row++, 1);
    grid->addWidget(lblAuthorEMail, row, 0);
    grid->addWidget(edAuthorEMail, row++, 1);
    grid->addWidget(lblAuthorWebSite, row, 0);
    grid->addWidget(edAuthorWebSite, row++, 1);
    grid->addWidget(cbReplaceAuthorInfo, row++, 1);
    grid->setRowMinimumHeight(row++, 16);
    grid->addWidget(lblVarious, row++, 0, 1, 2);
    grid->addWidget(lblTemplateDir, row, 0);
    grid->addWidget(edTemplateDir, row++, 1);
    grid->addWidget(lblLanguageFile, row, 0);
    grid->addWidget(edLanguageFile, row++, 1);
    createHotkeyField();
    grid->addWidget(lblHotkey, row, 0);
    grid->addWidget(edHotkey, row++, 1);
    grid->addWidget(lblHotkeyHint, row++, 1);
    grid->addWidget(bbSaveOptions, 0, 3, 2, 1, Qt::AlignTop | Qt::AlignRight);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
}

void TfrmTemplates::createEditorPage()
{
    tsEditor = new EditorPage(state);
    tsEditor->setProperty(HelpContextProperty, HelpContext::EditorPage);
    pcQuorvel->addTab(tsEditor, QStringLiteral("Editor"));
    connect(tsEditor, &EditorPage::captionChanged, this, &QWidget::setWindowTitle);
    connect(tsEditor, &EditorPage::showRequested, this, [this] { pcQuorvel->setCurrentWidget(tsEditor); });
    connect(tsEditor, &EditorPage::saved, this, [this] { sgTemplateTypesClick(); });
}
