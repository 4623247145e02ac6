#include "TfrmTemplates.h"

#include "ClickCheckBox.h"
#include "SortedListBox.h"
#include "StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton *button(const char *name, const QString &caption = {})
{
    return named(new QPushButton(caption), name);
}

QLabel *label(const char *name, const QString &caption = {})
{
    return named(new QLabel(caption), name);
}

QLineEdit *edit(const char *name)
{
    return named(new QLineEdit, name);
}

} // namespace

TfrmTemplates::TfrmTemplates(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("frmTemplates"));
    setWindowTitle(QStringLiteral("Templates"));

    auto *central = new QWidget;
    auto *layout = new QGridLayout(central);
    pcQuorvel = named(new QTabWidget, "pcQuorvel");
    bbOK = button("bbOK");
    bbHelp = button("bbHelp");
    auto *topButtons = new QHBoxLayout;
    topButtons->addStretch();
    topButtons->addWidget(bbOK);
    topButtons->addWidget(bbHelp);
    layout->addLayout(topButtons, 0, 0);
    layout->addWidget(pcQuorvel, 1, 0);
    setCentralWidget(central);

    createTemplatesPage();
    createOptionsPage();
    createEditorPage();
    createPopupMenus();

    for (std::size_t i = 0; i < sbTemplates.size(); ++i) {
        sbTemplates[i] = new QLabel;
        sbTemplates[i]->setObjectName(QStringLiteral("sbTemplatesPanel%1").arg(i));
        statusBar()->addWidget(sbTemplates[i], i == 2 ? 1 : 0);
    }
    sbTemplates[2]->setAlignment(Qt::AlignCenter);

    resize(601, 478);
    connectHandlers();
}

TfrmTemplates::~TfrmTemplates() = default;

void TfrmTemplates::createTemplatesPage()
{
    tsTemplates = named(new QWidget, "tsTemplates");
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
    cbWindowsList = named(new QComboBox, "cbWindowsList");
    bbRefreshWindowsList = button("bbRefreshWindowsList", QStringLiteral("&Refresh"));
    lblWindowsList = label("lblWindowsList");
    lblWindowsList->setAlignment(Qt::AlignCenter);
    bbTemplateEdit = button("bbTemplateEdit");
    mmTemplate = named(new QPlainTextEdit, "mmTemplate");
    mmTemplate->setEnabled(false);

    auto *grid = new QGridLayout(tsTemplates);
    auto *left = new QVBoxLayout;
    left->addWidget(lblDevType);
    left->addWidget(lbDevTypes);
    left->addWidget(edDevType);
    left->addWidget(cbDevTypeStandard);
    left->addWidget(lblDevTypeComment);
    left->addWidget(edDevTypeComment);
    left->addWidget(lblIniFile);
    left->addWidget(bbIniEdit);
    left->addWidget(bbIniReload);
    left->addWidget(imAbout);
    left->addStretch();
    grid->addLayout(left, 0, 0, 3, 1);

    auto *dtButtons = new QVBoxLayout;
    for (QPushButton *b : {bbAddDT, bbUpdateDT, bbCopyDT, bbDeleteDT})
        dtButtons->addWidget(b);
    dtButtons->addStretch();
    grid->addLayout(dtButtons, 0, 1, 3, 1);

    auto *gridHeader = new QHBoxLayout;
    gridHeader->addWidget(lblTemplateType);
    gridHeader->addStretch();
    gridHeader->addWidget(lblTemplateInfo);
    grid->addLayout(gridHeader, 0, 2);
    grid->addWidget(sgTemplateTypes, 1, 2);

    auto *ttButtons = new QVBoxLayout;
    for (QPushButton *b : {bbAddTT, bbUpdateTT, bbDeleteTT})
        ttButtons->addWidget(b);
    ttButtons->addStretch();
    grid->addLayout(ttButtons, 1, 3);

    auto *output = new QGridLayout;
    output->addWidget(lblTemplateCopy, 0, 0);
    output->addWidget(bbTemplateToClipboard, 0, 1);
    output->addWidget(bbTemplateToActiveWindow, 0, 2);
    output->addWidget(cbWindowsList, 0, 3);
    output->addWidget(bbRefreshWindowsList, 0, 4);
    output->addWidget(bbTemplateEdit, 1, 0, 1, 2);
    output->addWidget(lblWindowsList, 1, 3);
    output->addWidget(mmTemplate, 2, 0, 1, 5);
    grid->addLayout(output, 2, 2, 1, 2);
}

void TfrmTemplates::createOptionsPage()
{
    tsOptions = named(new QWidget, "tsOptions");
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

    auto *grid = new QGridLayout(tsOptions);
    int row = 0;
    grid->addWidget(lblAuthor, row++, 0);
    grid->addWidget(lblAuthorName, row, 0);
    grid->addWidget(edAuthorName, row++, 1);
    grid->addWidget(lblAuthorEMail, row, 0);
    grid->addWidget(edAuthorEMail, row++, 1);
    grid->addWidget(lblAuthorWebSite, row, 0);
    grid->addWidget(edAuthorWebSite, row++, 1);
    grid->addWidget(cbReplaceAuthorInfo, row++, 1);
    grid->addWidget(lblVarious, row++, 0);
    grid->addWidget(lblTemplateDir, row, 0);
    grid->addWidget(edTemplateDir, row++, 1);
    grid->addWidget(lblLanguageFile, row, 0);
    grid->addWidget(edLanguageFile, row++, 1);
    grid->addWidget(bbSaveOptions, 0, 2);
    grid->setRowStretch(row, 1);
}

void TfrmTemplates::createEditorPage()
{
    tsEditor = named(new QWidget, "tsEditor");
    pcQuorvel->addTab(tsEditor, QStringLiteral("Editor"));

    Memo1 = named(new QPlainTextEdit, "Memo1");
    cbMemoFModified = named(new QCheckBox, "cbMemoFModified");
    cbMemoFModified->setTristate(true);
    lblCurPos = label("lblCurPos", QStringLiteral("x:0 y:0"));
    lblCurPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMemoFile = label("lblMemoFile");
    bbMemoNew = button("bbMemoNew");
    bbMemoOpen = button("bbMemoOpen");
    bbMemoSave = button("bbMemoSave");
    bbMemoSaveAs = button("bbMemoSaveAs");
    bbMemoPrint = button("bbMemoPrint");
    bbMemoPrintSetup = button("bbMemoPrintSetup");
    lblMemoFind = label("lblMemoFind");
    bbMemoFind = button("bbMemoFind");
    edMemoFind = edit("edMemoFind");
    lblMemoReplace = label("lblMemoReplace");
    bbMemoReplace = button("bbMemoReplace");
    edMemoReplace = edit("edMemoReplace");

    auto *grid = new QGridLayout(tsEditor);
    grid->addWidget(Memo1, 0, 0, 1, 2);
    grid->addWidget(cbMemoFModified, 1, 0);
    grid->addWidget(lblCurPos, 1, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(lblMemoFile);
    for (QPushButton *b : {bbMemoNew, bbMemoOpen, bbMemoSave, bbMemoSaveAs, bbMemoPrint, bbMemoPrintSetup})
        side->addWidget(b);
    side->addStretch();
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(lblMemoFind);
    findRow->addWidget(bbMemoFind);
    side->addLayout(findRow);
    side->addWidget(edMemoFind);
    auto *replaceRow = new QHBoxLayout;
    replaceRow->addWidget(lblMemoReplace);
    replaceRow->addWidget(bbMemoReplace);
    side->addLayout(replaceRow);
    side->addWidget(edMemoReplace);
    grid->addLayout(side, 0, 2, 2, 1);
}

void TfrmTemplates::createPopupMenus()
{
    pmEditor = named(new QMenu(this), "pmEditor");
    const std::pair<const char *, const char *> editorItems[] = {
        {"EditorPopUpInsertDateandTime", "Insert Date and Time"},
        {"EditorPopUpInsertAuthorinfo", "Insert Authorinfo"},
        {"N1", nullptr},
        {"EditorPopUpClear", "Clear Memo"},
        {"EditorPopUpSelectAll", "Select All"},
        {"N2", nullptr},
        {"EditorPopUpCopyClipboard", "Copy Clipboard"},
        {"EditorPopUpCutClipboard", "Cut Clipboard"},
        {"EditorPopUpPasteClipboard", "Paste Clipboard"},
        {"N3", nullptr},
        {"EditorPopUpSendText", "SendText"},
    };
    for (const auto &[name, caption] : editorItems) {
        QAction *action = caption ? pmEditor->addAction(QString::fromLatin1(caption)) : pmEditor->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
    }

    pmTemplates = named(new QMenu(this), "pmTemplates");
    const std::pair<const char *, const char *> templateItems[] = {
        {"TemplatesPopUpDevTypes", "--- Developmenttypes ---"},
        {"TemplatesPopUpAddDT", "Add"},
        {"TemplatesPopUpUpdateDT", "Update"},
        {"TemplatesPopUpCopyDT", "Copy"},
        {"TemplatesPopUpDeleteDT", "Delete"},
        {"N4", nullptr},
        {"TemplatesPopUpTemplates", "--- Templates ---"},
        {"TemplatesPopUpAddTT", "Add"},
        {"TemplatesPopUpUpdateTT", "Update"},
        {"TemplatesPopUpDeleteTT", "Delete"},
    };
    for (const auto &[name, caption] : templateItems) {
        QAction *action = caption ? pmTemplates->addAction(QString::fromLatin1(caption)) : pmTemplates->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
    }

    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmEditor->popup(Memo1->mapToGlobal(pos)); });
    pcQuorvel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pcQuorvel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmTemplates->popup(pcQuorvel->mapToGlobal(pos)); });
}

void TfrmTemplates::connectHandlers()
{
    connect(pcQuorvel, &QTabWidget::currentChanged, this, [this] { pcQuorvelChange(); });
    connect(bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
    connect(bbHelp, &QPushButton::clicked, this, [this] { bbHelpClick(); });

    connect(lbDevTypes, &SortedListBox::click, this, [this] { lbDevTypesChange(); });
    connect(lbDevTypes, &SortedListBox::keyDown, this, [this] { lbDevTypesChange(); });
    connect(lbDevTypes, &SortedListBox::keyUp, this, [this] { lbDevTypesChange(); });
    connect(sgTemplateTypes, &StringGrid::click, this, [this] { sgTemplateTypesClick(); });
    connect(sgTemplateTypes, &StringGrid::keyPressed, this, [this](int key) { sgTemplateTypesKeyPress(key); });
    connect(sgTemplateTypes, &StringGrid::exited, this, [this] { sgTemplateTypesExit(); });

    connect(bbTemplateToClipboard, &QPushButton::clicked, this, [this] { bbTemplateToClipboardClick(); });
    connect(bbTemplateToActiveWindow, &QPushButton::clicked, this, [this] { bbTemplateToActiveWindowClick(); });
    connect(bbRefreshWindowsList, &QPushButton::clicked, this, [this] { bbRefreshWindowsListClick(); });

    connect(bbSaveOptions, &QPushButton::clicked, this, [this] { bbSaveOptionsClick(); });
}
