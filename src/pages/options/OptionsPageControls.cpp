/*
 * Builds the Options page's controls, lays them out in a grid and fills them from the settings and
 * language files. The constructor creates the controls before it arranges and connects them, as
 * both later steps use the member pointers. Captions and stored values come afterwards, through
 * applyCaptions and applyOptions. Methods that change what a field holds end with markStored,
 * which takes the fields as they then are as the baseline that unsaved edits are measured against.
 */
#include "pages/options/OptionsPage.h"

#include "catalogue/Options.h"
#include "controls/CaptionRows.h"
#include "controls/FormBuilders.h"
#include "help/HelpContexts.h"
#include "platform/GuardedSlot.h"
#include "paste/PasteKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The page's controls, their arrangement and captions, and the fields as the
// settings file holds them.

OptionsPage::OptionsPage(const LoadedSettings &loaded, SettingsWrites &writes, QWidget *parent)
    : QWidget(parent), m_loaded(loaded), m_writes(writes)
{
    setObjectName(QStringLiteral("optionsPage"));
    setProperty(HelpContextProperty, HelpContext::OptionsPage);
    createControls();
    arrangeControls();
    connectHandlers();
    markStored();
}

void OptionsPage::createControls()
{
    m_authorLabel = label("authorLabel");
    m_nameLabel = label("nameLabel");
    m_emailLabel = label("emailLabel");
    m_webSiteLabel = label("webSiteLabel");
    m_variousLabel = label("variousLabel");
    m_templateFolderLabel = label("templateFolderLabel");
    m_languageFileLabel = label("languageFileLabel");
    m_nameEdit = edit("nameEdit");
    m_emailEdit = edit("emailEdit");
    m_webSiteEdit = edit("webSiteEdit");
    m_templateFolderEdit = edit("templateFolderEdit");
    m_languageFileChoice = named(new QComboBox, "languageFileChoice");
    m_languageFileChoice->setEditable(true);
    // The combo box takes ownership of this line edit, so m_languageFileEdit below is the field's
    // own text and must not be deleted separately.
    m_languageFileChoice->setLineEdit(edit("languageFileEdit"));
    m_languageFileEdit = m_languageFileChoice->lineEdit();
    // The list offers; what the field holds is typed or chosen, never
    // completed from the list's captions.
    m_languageFileChoice->setInsertPolicy(QComboBox::NoInsert);
    // Must follow setLineEdit, which gives a line edit without a completer a default one.
    m_languageFileChoice->setCompleter(nullptr);
    m_browseTemplateFolderButton = button("browseTemplateFolderButton");
    m_browseLanguageFileButton = button("browseLanguageFileButton");
    m_replaceAuthorInfoCheckBox = named(new QCheckBox, "replaceAuthorInfoCheckBox");
    m_saveOptionsButton = button("saveOptionsButton");
    m_hotkeyLabel = label("hotkeyLabel");
    m_hotkeyEdit = named(new QKeySequenceEdit, "hotkeyEdit");
    // Clearing leaves an empty sequence, which saveOptions stores as an empty string.
    m_hotkeyEdit->setClearButtonEnabled(true);
    m_hotkeyHint = label("hotkeyHint");
    m_hotkeyHint->setWordWrap(true);
    // Shows a caption, or the reason given to disableHotkey, character for character instead of
    // reading it as rich text.
    m_hotkeyHint->setTextFormat(Qt::PlainText);
    // The key a paste sends; other keys for some programs come from the
    // settings file, as the hint says.
    m_pasteKeyLabel = label("pasteKeyLabel");
    m_pasteKeyEdit = edit("pasteKeyEdit");
    m_pasteKeyEdit->setReadOnly(true);
    // For display only: fields() leaves this field out, so it is neither compared for unsaved
    // edits nor saved.
    m_pasteKeyEdit->setText(defaultPasteKey().name);
    m_pasteKeyHint = label("pasteKeyHint");
    m_pasteKeyHint->setWordWrap(true);
    m_pasteKeyHint->setTextFormat(Qt::PlainText);
    m_keepPasteOnClipboardCheckBox = named(new QCheckBox, "keepPasteOnClipboardCheckBox");

    makeHeading(m_authorLabel);
    makeHeading(m_variousLabel);
    // A buddy receives the focus when the user presses the shortcut marked by an ampersand in the
    // label's caption.
    m_nameLabel->setBuddy(m_nameEdit);
    m_emailLabel->setBuddy(m_emailEdit);
    m_webSiteLabel->setBuddy(m_webSiteEdit);
    m_templateFolderLabel->setBuddy(m_templateFolderEdit);
    m_languageFileLabel->setBuddy(m_languageFileChoice);
    m_hotkeyLabel->setBuddy(m_hotkeyEdit);
    m_pasteKeyLabel->setBuddy(m_pasteKeyEdit);
    for (QWidget *field : std::initializer_list<QWidget *>{m_nameEdit, m_emailEdit, m_webSiteEdit, m_templateFolderEdit,
                                                            m_languageFileChoice})
        field->setMinimumWidth(185);
}

// Labels in one column, their fields in the next; the save button at the top
// right of the page.
void OptionsPage::arrangeControls()
{
    // Widgets added to the page's layout become children of the page, which deletes them with
    // itself.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(6);
    // The last widget of each grid row moves row on: the heading is in row 0, the name label and
    // its field are both in row 1, the e-mail pair in row 2.
    int row = 0;
    grid->addWidget(m_authorLabel, row++, 0, 1, 2);
    grid->addWidget(m_nameLabel, row, 0);
    grid->addWidget(m_nameEdit, row++, 1);
    grid->addWidget(m_emailLabel, row, 0);
    grid->addWidget(m_emailEdit, row++, 1);
    grid->addWidget(m_webSiteLabel, row, 0);
    grid->addWidget(m_webSiteEdit, row++, 1);
    grid->addWidget(m_replaceAuthorInfoCheckBox, row++, 1);
    // Row 5 holds no widget; its minimum height is the gap between the author section and the
    // second heading.
    grid->setRowMinimumHeight(row++, 16);
    grid->addWidget(m_variousLabel, row++, 0, 1, 2);
    grid->addWidget(m_templateFolderLabel, row, 0);
    grid->addWidget(m_templateFolderEdit, row, 1);
    grid->addWidget(m_browseTemplateFolderButton, row++, 2, Qt::AlignLeft);
    grid->addWidget(m_languageFileLabel, row, 0);
    grid->addWidget(m_languageFileChoice, row, 1);
    grid->addWidget(m_browseLanguageFileButton, row++, 2, Qt::AlignLeft);
    grid->addWidget(m_hotkeyLabel, row, 0);
    grid->addWidget(m_hotkeyEdit, row++, 1);
    // The hints take the width up to the page's right edge, so that they
    // need few lines.
    grid->addWidget(m_hotkeyHint, row++, 1, 1, 3);
    grid->addWidget(m_pasteKeyLabel, row, 0);
    grid->addWidget(m_pasteKeyEdit, row++, 1);
    grid->addWidget(m_pasteKeyHint, row++, 1, 1, 3);
    grid->addWidget(m_keepPasteOnClipboardCheckBox, row++, 1);
    // Spans rows 0 and 1, so that the button's height is shared by the heading and the name row
    // instead of stretching the first alone.
    grid->addWidget(m_saveOptionsButton, 0, 3, 2, 1, Qt::AlignTop | Qt::AlignRight);
    // Columns 1 and 2 take up extra width, the fields' column the larger part; the labels and the
    // save button stay at the width they need.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);
    // By now row is 14, one past the last row used. The stretch on this empty row takes the spare
    // height and keeps the controls together at the top.
    grid->setRowStretch(row, 1);
}

void OptionsPage::connectHandlers()
{
    connect(m_browseTemplateFolderButton, &QPushButton::clicked, this, guarded([this] { browseTemplateFolder(); }));
    connect(m_browseLanguageFileButton, &QPushButton::clicked, this, guarded([this] { browseLanguageFile(); }));
    // activated comes only from a choice by the user, so refilling the list in offerLanguageFiles
    // does not trigger it. The handler then replaces the chosen entry's caption in the field with
    // its file name.
    connect(m_languageFileChoice, &QComboBox::activated, this,
            [this](int index) { runGuarded([this, index] { useChosenLanguageFile(index); }); });
}

void OptionsPage::applyCaptions()
{
    using namespace Captions::Options;
    // The rows name the controls by the strings given in createControls, so a control renamed
    // there needs its row changed here.
    applyCaptionRows(this, m_loaded.languageFile,
                     {
                         {"authorLabel", Author},
                         {"nameLabel", Name},
                         {"emailLabel", EMail},
                         {"webSiteLabel", WebSite},
                         {"replaceAuthorInfoCheckBox", ReplaceAuthorInfo},
                         {"templateFolderLabel", TemplateDir},
                         {"variousLabel", Various},
                         {"languageFileLabel", LanguageFile},
                         {"saveOptionsButton", SaveOptions},
                         {"hotkeyLabel", Hotkey},
                         {"hotkeyHint", HotkeyHint},
                         {"pasteKeyLabel", PasteKey},
                         {"pasteKeyHint", PasteKeyHint},
                         {"keepPasteOnClipboardCheckBox", KeepPasteOnClipboard},
                         {"browseTemplateFolderButton", Browse},
                         {"browseLanguageFileButton", Browse},
                     });
    const QString browseHint = captionText(m_loaded.languageFile, BrowseHint);
    for (QPushButton *browse : {m_browseTemplateFolderButton, m_browseLanguageFileButton})
        browse->setToolTip(browseHint);
}

void OptionsPage::applyOptions()
{
    const Options options = readOptions(m_loaded.settingsFile);
    // An option stored empty shows its default as real text in the field. It counts as unedited
    // after markStored, and the next save writes it to the settings file.
    const auto orDefault = [](const QString &value, const QString &def) { return value.isEmpty() ? def : value; };
    m_nameEdit->setText(orDefault(options.name, DefaultAuthorName));
    m_emailEdit->setText(orDefault(options.eMail, QStringLiteral("name@example.com")));
    m_webSiteEdit->setText(orDefault(options.webSite, QStringLiteral("https://www.example.com")));
    // Shown as stored, even when empty: for the language file, saveOptions takes an empty name as
    // the default file.
    m_templateFolderEdit->setText(options.templateDir);
    m_languageFileEdit->setText(options.languageFile);
    offerLanguageFiles();
    m_replaceAuthorInfoCheckBox->setChecked(options.replaceAuthorInfo);
    m_keepPasteOnClipboardCheckBox->setChecked(options.keepPasteOnClipboard);
    // The hotkey is not read here; showHotkey fills its field.
    markStored();
}

void OptionsPage::showLanguageFile(const QString &name)
{
    m_languageFileEdit->setText(name);
    // The baseline covers the whole page, so whatever the other fields hold at this moment counts
    // as stored too.
    markStored();
}

// The name as the field shows it now, whether saved or not.
QString OptionsPage::authorName() const
{
    return m_nameEdit->text();
}

void OptionsPage::showHotkey(const QString &hotkey)
{
    // The same portable form that saveOptions writes and hotkeyStored carries, so a sequence such
    // as Ctrl+Shift+V reads alike under any interface language.
    m_hotkeyEdit->setKeySequence(QKeySequence::fromString(hotkey, QKeySequence::PortableText));
    markStored();
}

void OptionsPage::disableHotkey(const QString &why)
{
    // While the field is disabled, saveOptions does not write the hotkey, so the settings file
    // keeps the one it has.
    m_hotkeyEdit->setEnabled(false);
    m_hotkeyEdit->setToolTip(why);
    // applyCaptions sets this label too, so call it before this method if the reason is to stay
    // visible.
    m_hotkeyHint->setText(why);
    // fields() gives an empty hotkey for a disabled field; without a new baseline, a sequence
    // shown earlier would count as an unsaved edit.
    markStored();
}

// A tooltip is no part of what fields() compares, so the baseline stays as it is.
void OptionsPage::setHotkeyToolTip(const QString &text)
{
    m_hotkeyEdit->setToolTip(text);
}
