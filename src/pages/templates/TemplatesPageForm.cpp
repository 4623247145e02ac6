#include "pages/templates/TemplatesPage.h"

#include "catalogue/DevTypeListModel.h"
#include "catalogue/EntryTableModel.h"
#include "controls/CaptionRows.h"
#include "controls/ClickCheckBox.h"
#include "controls/DevTypeList.h"
#include "controls/ElidingComboBox.h"
#include "controls/EntryGrid.h"
#include "controls/FormBuilders.h"
#include "help/HelpContexts.h"
#include "language/CaptionTable.h"
#include "platform/GuardedSlot.h"
#include "pages/about/QuorvelPicture.h"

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
    setObjectName(QStringLiteral("templatesPage"));
    setProperty(HelpContextProperty, HelpContext::TemplatesPage);
    createControls();
    arrangeControls();
    orderTabStops();
    connectHandlers();
}

void TemplatesPage::createControls()
{
    m_devTypeLabel = label("devTypeLabel");
    m_devTypes = new DevTypeListModel(this);
    m_devTypeList = named(new DevTypeList, "devTypeList");
    m_devTypeList->setModel(m_devTypes);
    m_devTypeNameEdit = edit("devTypeNameEdit");
    m_standardCheckBox = named(new ClickCheckBox, "standardCheckBox");
    m_commentLabel = label("commentLabel");
    m_commentEdit = edit("commentEdit");
    m_settingsFileLabel = label("settingsFileLabel");
    m_editSettingsButton = button("editSettingsButton");
    m_reloadButton = button("reloadButton");
    m_aboutPicture = label("aboutPicture");
    m_aboutPicture->setPixmap(quorvelPicture(40));
    m_aboutPicture->setFixedSize(41, 41);
    m_aboutPicture->setCursor(Qt::PointingHandCursor);
    m_aboutPicture->setToolTip(QStringLiteral("About Quorvel"));
    onLeftClick(m_aboutPicture, [this] { emit aboutRequested(); });
    m_addDevTypeButton = button("addDevTypeButton");
    m_renameDevTypeButton = button("renameDevTypeButton");
    m_copyDevTypeButton = button("copyDevTypeButton");
    m_deleteDevTypeButton = button("deleteDevTypeButton");
    m_entriesLabel = label("entriesLabel");
    m_entryInfoLabel = label("entryInfoLabel");
    m_entryInfoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_entries = new EntryTableModel(this);
    m_entryGrid = named(new EntryGrid, "entryGrid");
    setUpEntryGrid();
    m_addEntryButton = button("addEntryButton");
    m_storeEntriesButton = button("storeEntriesButton");
    m_deleteEntryButton = button("deleteEntryButton");
    m_sendToLabel = label("sendToLabel", QStringLiteral("Copy to ..."));
    m_clipboardButton = button("clipboardButton");
    m_pasteButton = button("pasteButton");
    m_windowList = named(new ElidingComboBox, "windowList");
    // Room for a usual window title; a longer one shows elided.
    m_windowList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_windowList->setMinimumContentsLength(24);
    m_windowList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_refreshWindowsButton = button("refreshWindowsButton");
    m_windowListLabel = label("windowListLabel");
    m_editTemplateButton = button("editTemplateButton");
    m_templateView = textView("templateView");

    m_devTypeLabel->setBuddy(m_devTypeList);
    m_commentLabel->setBuddy(m_commentEdit);
    m_settingsFileLabel->setBuddy(m_editSettingsButton);
    m_entriesLabel->setBuddy(m_entryGrid);
    m_sendToLabel->setBuddy(m_clipboardButton);
    m_windowListLabel->setBuddy(m_windowList);
}

// The development types on the left, the template entries of the selected
// one on the right, and below them the output row over the template text.
void TemplatesPage::arrangeControls()
{
    // The left column shows a comment of about 30 letters whole, in any
    // font: the window opens no narrower than that.
    const int detailsWidth = fontMetrics().averageCharWidth() * 32;
    for (QWidget *detail : std::initializer_list<QWidget *>{m_devTypeList, m_devTypeNameEdit, m_commentEdit})
        detail->setMaximumWidth(detailsWidth);
    m_commentEdit->setMinimumWidth(detailsWidth);

    auto *page = new QGridLayout(this);
    page->setHorizontalSpacing(6);
    page->addWidget(m_devTypeLabel, 0, 0);
    auto *gridHeader = new QHBoxLayout;
    // The caption takes the free width: Qt sizes a label with an accelerator
    // a pixel or two short, which cuts off its last letter when it gets no
    // more than its size.
    gridHeader->addWidget(m_entriesLabel, 1);
    gridHeader->addWidget(m_entryInfoLabel);
    page->addLayout(gridHeader, 0, 2);

    page->addWidget(m_devTypeList, 1, 0);
    page->addLayout(column({m_addDevTypeButton, m_renameDevTypeButton, m_copyDevTypeButton, m_deleteDevTypeButton}), 1, 1);
    page->addWidget(m_entryGrid, 1, 2);
    page->addLayout(column({m_addEntryButton, m_storeEntriesButton, m_deleteEntryButton}), 1, 3);

    auto *devTypeDetails = column({m_devTypeNameEdit, m_standardCheckBox, m_commentLabel, m_commentEdit, m_settingsFileLabel,
                                   m_editSettingsButton, m_reloadButton, m_aboutPicture});
    devTypeDetails->setAlignment(m_editSettingsButton, Qt::AlignLeft);
    devTypeDetails->setAlignment(m_reloadButton, Qt::AlignLeft);
    page->addLayout(devTypeDetails, 2, 0);

    // The ways out over the template text: the copy buttons, then the
    // window list with its label beside it, then the text itself.
    auto *copyRow = new QHBoxLayout;
    copyRow->addWidget(m_sendToLabel);
    copyRow->addWidget(m_clipboardButton);
    copyRow->addWidget(m_pasteButton);
    copyRow->addStretch();
    copyRow->addWidget(m_editTemplateButton);
    auto *windowsRow = new QHBoxLayout;
    windowsRow->addWidget(m_windowListLabel);
    windowsRow->addWidget(m_windowList, 1);
    windowsRow->addWidget(m_refreshWindowsButton);
    auto *output = new QVBoxLayout;
    output->addLayout(copyRow);
    output->addLayout(windowsRow);
    output->addWidget(m_templateView, 1);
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
        m_devTypeList,      m_devTypeNameEdit,        m_standardCheckBox,     m_commentEdit,
        m_addDevTypeButton,         m_renameDevTypeButton,       m_copyDevTypeButton,              m_deleteDevTypeButton,
        m_entryGrid, m_addEntryButton,          m_storeEntriesButton,            m_deleteEntryButton,
        m_templateView,      m_clipboardButton, m_pasteButton,
        m_windowList,   m_refreshWindowsButton,  m_editTemplateButton,   m_editSettingsButton, m_reloadButton,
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
    connect(m_devTypeList, &DevTypeList::chosen, this, guarded([this] { showSelectedDevType(); }));
    connect(m_entryGrid, &EntryGrid::entryChosen, this, guarded([this] { showCurrentEntry(); }));
    connect(m_entryGrid, &EntryGrid::exited, this, guarded([this] { leaveEntryGrid(); }));
    connect(m_entryGrid, &EntryGrid::characterRefused, this, [this] {
        emit statusMessage(QStringLiteral("A type cannot hold \"#\": it separates the type from the file name."));
    });
    connect(m_standardCheckBox, &ClickCheckBox::click, this, guarded([this] { toggleStandard(); }));
    m_entryGrid->installEventFilter(this);
    m_entryGrid->viewport()->installEventFilter(this);
}

void TemplatesPage::applyCaptions()
{
    using namespace Captions::Templates;
    applyCaptionRows(this, m_loaded.languageFile,
                     {
                         {"devTypeLabel", DevTypes},
                         {"addDevTypeButton", DevTypeAdd},
                         {"renameDevTypeButton", DevTypeUpdate},
                         {"copyDevTypeButton", DevTypeCopy},
                         {"deleteDevTypeButton", DevTypeDelete},
                         {"standardCheckBox", DevTypeStandard},
                         {"commentLabel", DevTypeComment},
                         {"entriesLabel", TemplateType},
                         {"sendToLabel", TemplateCopy},
                         {"windowListLabel", WindowsList},
                         {"editTemplateButton", TemplateEdit},
                         {"clipboardButton", TemplateToClipboard},
                         {"pasteButton", TemplateToActiveWindow},
                         {"refreshWindowsButton", RefreshWindowsList},
                         {"addEntryButton", TemplateAdd},
                         {"storeEntriesButton", TemplateUpdate},
                         {"deleteEntryButton", TemplateDelete},
                         // The short captions say what they do in their tooltips.
                         {"addDevTypeButton", DevTypeAddHint, CaptionOf::ToolTip},
                         {"renameDevTypeButton", DevTypeUpdateHint, CaptionOf::ToolTip},
                         {"copyDevTypeButton", DevTypeCopyHint, CaptionOf::ToolTip},
                         {"deleteDevTypeButton", DevTypeDeleteHint, CaptionOf::ToolTip},
                         {"addEntryButton", TemplateAddHint, CaptionOf::ToolTip},
                         {"storeEntriesButton", TemplateUpdateHint, CaptionOf::ToolTip},
                         {"deleteEntryButton", TemplateDeleteHint, CaptionOf::ToolTip},
                         {"settingsFileLabel", IniFile},
                         {"editSettingsButton", IniEdit},
                         {"reloadButton", IniReload},
                     });
    m_storeEntriesButton->setVisible(false);
    const QString &lng = m_loaded.languageFile;
    m_entryGrid->setNumberColumnTitle(captionText(lng, Captions::Templates::GridColumn1));
    m_entries->setColumnTitles(captionText(lng, Captions::Templates::GridColumn2),
                               captionText(lng, Captions::Templates::GridColumn3));
}

void TemplatesPage::load()
{
    loadDevTypes();
    m_templateView->clear();
    loadEntries();
    // Only ever ticks; with nothing selected there is no position to match.
    // The list was just filled from the file, which marks this type: the
    // click would store nothing new, so the box is ticked without it.
    const int position = m_devTypeList->selectedPosition();
    if (position >= 0 && position + 1 == m_filledStandard)
        m_standardCheckBox->setChecked(true);
}
