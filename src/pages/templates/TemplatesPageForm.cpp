#include "pages/templates/TemplatesPage.h"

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
}

// The development types on the left, the template entries of the selected
// one on the right, and below them the output row over the template text.
void TemplatesPage::arrangeControls()
{
    lbDevTypes->setMaximumWidth(160);
    edDevType->setMaximumWidth(160);
    edDevTypeComment->setMaximumWidth(160);
    lbDevTypes->setMinimumWidth(113);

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
    // A caption from the language file; a missing or empty key gives the default.
    const auto lng = [this](const char *key, const char *def) {
        return ReadIniStr(m_loaded.LngFileName, QStringLiteral("Templates"), QString::fromLatin1(key),
                          QString::fromLatin1(def));
    };
    lblDevType->setText(lng("DevTypes", "DevTypes"));
    bbAddDT->setText(lng("DevTypeAdd", "Add"));
    bbUpdateDT->setText(lng("DevTypeUpdate", "Upd"));
    bbCopyDT->setText(lng("DevTypeCopy", "Copy"));
    bbDeleteDT->setText(lng("DevTypeDelete", "Del"));
    cbDevTypeStandard->setText(lng("DevTypeStandard", "Standard"));
    lblDevTypeComment->setText(lng("DevTypeComment", "Comment"));
    lblTemplateType->setText(lng("TemplateType", "TemplateType"));
    lblTemplateCopy->setText(lng("TemplateCopy", "TemplateCopy"));
    lblWindowsList->setText(lng("WindowsList", "List of Windows"));
    bbTemplateEdit->setText(lng("TemplateEdit", "Edit"));
    bbTemplateToClipboard->setText(lng("TemplateToClipboard", "Clip"));
    bbTemplateToActiveWindow->setText(lng("TemplateToActiveWindow", "Window"));
    bbAddTT->setText(lng("TemplateAdd", "Add"));
    bbUpdateTT->setText(lng("TemplateUpdate", "Upd"));
    bbUpdateTT->setVisible(false);
    bbDeleteTT->setText(lng("TemplateDelete", "Del"));
    // The short captions say what they do in their tooltips.
    bbAddDT->setToolTip(lng("DevTypeAddHint", "Add a development type with the name typed below the list"));
    bbUpdateDT->setToolTip(lng("DevTypeUpdateHint", "Rename the selected development type to the name typed below the list"));
    bbCopyDT->setToolTip(lng("DevTypeCopyHint",
                             "Copy the selected development type with its entries under the name typed below the list"));
    bbDeleteDT->setToolTip(lng("DevTypeDeleteHint", "Delete the selected development type and its entries"));
    bbAddTT->setToolTip(lng("TemplateAddHint", "Add a template entry at the end of the grid"));
    bbUpdateTT->setToolTip(lng("TemplateUpdateHint", "Store the entries of the grid"));
    bbDeleteTT->setToolTip(lng("TemplateDeleteHint", "Delete the template entry of the current row"));
    lblIniFile->setText(lng("IniFile", "IniFile"));
    bbIniEdit->setText(lng("IniEdit", "Edit"));
    bbIniReload->setText(lng("IniReload", "Reload"));

    setUpCatalogueControls();
}

void TemplatesPage::load()
{
    SetDevTypes();
    SetTemplateTypes();
    applyStandardMark();
}
