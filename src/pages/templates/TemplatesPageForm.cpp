#include "pages/templates/TemplatesPage.h"

#include "controls/CaptionRows.h"
#include "controls/ClickCheckBox.h"
#include "controls/ElidingComboBox.h"
#include "controls/FormBuilders.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "help/HelpContexts.h"
#include "platform/GuardedSlot.h"
#include "UAbout/QuorvelPicture.h"
#include "UMisc/UMisc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The page's controls, their arrangement, captions and events.

TemplatesPage::TemplatesPage(const LoadedSettings &loaded, SettingsWrites &writes, QWidget *parent)
    : QWidget(parent), m_loaded(loaded), m_writes(writes)
{
    setObjectName(QStringLiteral("tsTemplates"));
    setProperty(HelpContextProperty, HelpContext::TemplatesPage);
    createControls();
    arrangeControls();
    orderTabStops();
    connectHandlers();
}

void TemplatesPage::createControls()
{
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
    onLeftClick(imAbout, [this] { emit aboutRequested(); });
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
    bbRefreshWindowsList = button("bbRefreshWindowsList");
    lblWindowsList = label("lblWindowsList");
    bbTemplateEdit = button("bbTemplateEdit");
    mmTemplate = textView("mmTemplate");

    lblDevType->setBuddy(lbDevTypes);
    lblDevTypeComment->setBuddy(edDevTypeComment);
    lblIniFile->setBuddy(bbIniEdit);
    lblTemplateType->setBuddy(sgTemplateTypes);
    lblTemplateCopy->setBuddy(bbTemplateToClipboard);
    lblWindowsList->setBuddy(cbWindowsList);
}

// The development types on the left, the template entries of the selected
// one on the right, and below them the output row over the template text.
void TemplatesPage::arrangeControls()
{
    // The left column shows a comment of about 30 letters whole, in any
    // font: the window opens no narrower than that.
    const int detailsWidth = fontMetrics().averageCharWidth() * 32;
    for (QWidget *detail : std::initializer_list<QWidget *>{lbDevTypes, edDevType, edDevTypeComment})
        detail->setMaximumWidth(detailsWidth);
    edDevTypeComment->setMinimumWidth(detailsWidth);

    auto *page = new QGridLayout(this);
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

// Tab goes through the page in reading order: the development types with
// their fields and buttons, the grid with its buttons, the template text and
// the ways out, the settings file's buttons last.
void TemplatesPage::orderTabStops()
{
    QWidget *const order[] = {
        lbDevTypes,      edDevType,        cbDevTypeStandard,     edDevTypeComment,
        bbAddDT,         bbUpdateDT,       bbCopyDT,              bbDeleteDT,
        sgTemplateTypes, bbAddTT,          bbUpdateTT,            bbDeleteTT,
        mmTemplate,      bbTemplateToClipboard, bbTemplateToActiveWindow,
        cbWindowsList,   bbRefreshWindowsList,  bbTemplateEdit,   bbIniEdit, bbIniReload,
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The events of the controls that are no commands, each handler guarded
// where it is connected.
void TemplatesPage::connectHandlers()
{
    // A click, or a key that moves the selection; a key that leaves the
    // selection where it is (Tab arriving in the list, Home on the first
    // item) keeps the grid and its chosen entry.
    connect(lbDevTypes, &SortedListBox::click, this, guarded([this] { lbDevTypesChange(); }));
    connect(sgTemplateTypes, &StringGrid::click, this, guarded([this] { sgTemplateTypesClick(); }));
    connect(sgTemplateTypes, &StringGrid::keyPressed, this,
            [this](int key) { runGuarded([this, key] { sgTemplateTypesKeyPress(key); }); });
    connect(sgTemplateTypes, &StringGrid::exited, this, guarded([this] { sgTemplateTypesExit(); }));
    connect(sgTemplateTypes, &StringGrid::characterRefused, this, [this] {
        emit statusMessage(QStringLiteral("A type cannot hold \"#\": it separates the type from the file name."));
    });
    connect(cbDevTypeStandard, &ClickCheckBox::click, this, guarded([this] { cbDevTypeStandardClick(); }));
}

void TemplatesPage::applyCaptions()
{
    using namespace Cap::Templates;
    applyCaptionRows(this, m_loaded.LngFileName,
                     {
                         {"lblDevType", DevTypes},
                         {"bbAddDT", DevTypeAdd},
                         {"bbUpdateDT", DevTypeUpdate},
                         {"bbCopyDT", DevTypeCopy},
                         {"bbDeleteDT", DevTypeDelete},
                         {"cbDevTypeStandard", DevTypeStandard},
                         {"lblDevTypeComment", DevTypeComment},
                         {"lblTemplateType", TemplateType},
                         {"lblTemplateCopy", TemplateCopy},
                         {"lblWindowsList", WindowsList},
                         {"bbTemplateEdit", TemplateEdit},
                         {"bbTemplateToClipboard", TemplateToClipboard},
                         {"bbTemplateToActiveWindow", TemplateToActiveWindow},
                         {"bbRefreshWindowsList", RefreshWindowsList},
                         {"bbAddTT", TemplateAdd},
                         {"bbUpdateTT", TemplateUpdate},
                         {"bbDeleteTT", TemplateDelete},
                         // The short captions say what they do in their tooltips.
                         {"bbAddDT", DevTypeAddHint, CaptionOf::ToolTip},
                         {"bbUpdateDT", DevTypeUpdateHint, CaptionOf::ToolTip},
                         {"bbCopyDT", DevTypeCopyHint, CaptionOf::ToolTip},
                         {"bbDeleteDT", DevTypeDeleteHint, CaptionOf::ToolTip},
                         {"bbAddTT", TemplateAddHint, CaptionOf::ToolTip},
                         {"bbUpdateTT", TemplateUpdateHint, CaptionOf::ToolTip},
                         {"bbDeleteTT", TemplateDeleteHint, CaptionOf::ToolTip},
                         {"lblIniFile", IniFile},
                         {"bbIniEdit", IniEdit},
                         {"bbIniReload", IniReload},
                     });
    bbUpdateTT->setVisible(false);
    setUpCatalogueControls();
}

void TemplatesPage::load()
{
    SetDevTypes();
    SetTemplateTypes();
    // As applyStandardMark(), with the "Standard" the list was just filled
    // with: reading it again would index the whole list's section.
    const int position = lbDevTypes->ItemIndex();
    if (position >= 0 && position + 1 == m_filledStandard)
        cbDevTypeStandard->setChecked(true);
}
