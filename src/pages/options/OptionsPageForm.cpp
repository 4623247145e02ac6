/*
 * Builds the options page in three steps, each using what the one before it made: create the
 * controls, place them in a grid, connect the browse buttons and the language list. The fields are
 * filled afterwards by separate calls: applyCaptions() for the wording, applyOptions() for the
 * author, folder and language settings, showHotkey() for the key. Captions reach their controls
 * through object names, so those names tie the creation code to the caption table. Methods that
 * fill fields with settings end with markStored().
 */
#include "pages/options/OptionsPage.h"

#include "catalogue/Options.h"
#include "controls/CaptionRows.h"
#include "controls/FormBuilders.h"
#include "help/HelpContexts.h"
#include "platform/GuardedSlot.h"
#include "UMisc/PasteKey.h"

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
    setObjectName(QStringLiteral("tsOptions"));
    setProperty(HelpContextProperty, HelpContext::OptionsPage);
    createControls();
    arrangeControls();
    connectHandlers();
    markStored();
}

// The names given here are also the keys of the table in applyCaptions(); change one and the other
// must follow. Controls made without a parent get the page as theirs when arrangeControls() adds
// them to its layout.
void OptionsPage::createControls()
{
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
    cbLanguageFile = named(new QComboBox, "cbLanguageFile");
    cbLanguageFile->setEditable(true);
    // setEditable(true) has already installed a line edit of Qt's own. This call deletes that one,
    // and the combo box owns the new one, so edLanguageFile may be fetched only after it.
    cbLanguageFile->setLineEdit(edit("edLanguageFile"));
    edLanguageFile = cbLanguageFile->lineEdit();
    // The list offers; what the field holds is typed or chosen, never
    // completed from the list's captions.
    cbLanguageFile->setInsertPolicy(QComboBox::NoInsert);
    // Has to follow the line edit's installation: QComboBox gives an editable box a default
    // completer at that point, and without a line edit there is nothing to remove it from.
    cbLanguageFile->setCompleter(nullptr);
    bbTemplateDirBrowse = button("bbTemplateDirBrowse");
    bbLanguageFileBrowse = button("bbLanguageFileBrowse");
    cbReplaceAuthorInfo = named(new QCheckBox, "cbReplaceAuthorInfo");
    bbSaveOptions = button("bbSaveOptions");
    lblHotkey = label("lblHotkey");
    edHotkey = named(new QKeySequenceEdit, "edHotkey");
    edHotkey->setClearButtonEnabled(true);
    lblHotkeyHint = label("lblHotkeyHint");
    lblHotkeyHint->setWordWrap(true);
    // By default QLabel guesses the format and would treat text that looks like markup as rich
    // text. The reason that disableHotkey() puts here is shown literally too.
    lblHotkeyHint->setTextFormat(Qt::PlainText);
    // The key a paste sends; other keys for some programs come from the
    // settings file, as the hint says.
    lblPasteKey = label("lblPasteKey");
    edPasteKey = edit("edPasteKey");
    edPasteKey->setReadOnly(true);
    // Set once here; applyOptions() does not touch this field.
    edPasteKey->setText(defaultPasteKey().name);
    lblPasteKeyHint = label("lblPasteKeyHint");
    lblPasteKeyHint->setWordWrap(true);
    lblPasteKeyHint->setTextFormat(Qt::PlainText);
    cbKeepPasteOnClipboard = named(new QCheckBox, "cbKeepPasteOnClipboard");

    makeHeading(lblAuthor);
    makeHeading(lblVarious);
    // With a buddy, a mnemonic (&) in the label's caption moves the focus to the field.
    lblAuthorName->setBuddy(edAuthorName);
    lblAuthorEMail->setBuddy(edAuthorEMail);
    lblAuthorWebSite->setBuddy(edAuthorWebSite);
    lblTemplateDir->setBuddy(edTemplateDir);
    lblLanguageFile->setBuddy(cbLanguageFile);
    lblHotkey->setBuddy(edHotkey);
    lblPasteKey->setBuddy(edPasteKey);
    // The list's type is spelled out because it mixes QLineEdit and QComboBox pointers, from which
    // no common type can be deduced.
    for (QWidget *field : std::initializer_list<QWidget *>{edAuthorName, edAuthorEMail, edAuthorWebSite, edTemplateDir,
                                                            cbLanguageFile})
        field->setMinimumWidth(185);
}

// Labels in one column, their fields in the next; the save button at the top
// right of the page.
void OptionsPage::arrangeControls()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(6);
    // row advances with the last control of a line, so a label and its field share one value:
    // lblAuthorName and edAuthorName both get 1, and lblAuthorEMail then gets 2.
    int row = 0;
    grid->addWidget(lblAuthor, row++, 0, 1, 2);
    grid->addWidget(lblAuthorName, row, 0);
    grid->addWidget(edAuthorName, row++, 1);
    grid->addWidget(lblAuthorEMail, row, 0);
    grid->addWidget(edAuthorEMail, row++, 1);
    grid->addWidget(lblAuthorWebSite, row, 0);
    grid->addWidget(edAuthorWebSite, row++, 1);
    grid->addWidget(cbReplaceAuthorInfo, row++, 1);
    // Row 5 holds no control; it is the gap between the two groups.
    grid->setRowMinimumHeight(row++, 16);
    grid->addWidget(lblVarious, row++, 0, 1, 2);
    grid->addWidget(lblTemplateDir, row, 0);
    grid->addWidget(edTemplateDir, row, 1);
    grid->addWidget(bbTemplateDirBrowse, row++, 2, Qt::AlignLeft);
    grid->addWidget(lblLanguageFile, row, 0);
    grid->addWidget(cbLanguageFile, row, 1);
    grid->addWidget(bbLanguageFileBrowse, row++, 2, Qt::AlignLeft);
    grid->addWidget(lblHotkey, row, 0);
    grid->addWidget(edHotkey, row++, 1);
    // The hints take the width up to the page's right edge, so that they
    // need few lines.
    grid->addWidget(lblHotkeyHint, row++, 1, 1, 3);
    grid->addWidget(lblPasteKey, row, 0);
    grid->addWidget(edPasteKey, row++, 1);
    grid->addWidget(lblPasteKeyHint, row++, 1, 1, 3);
    grid->addWidget(cbKeepPasteOnClipboard, row++, 1);
    // Spans rows 0 and 1, so that a tall button does not push the heading in row 0 apart from the
    // first field.
    grid->addWidget(bbSaveOptions, 0, 3, 2, 1, Qt::AlignTop | Qt::AlignRight);
    // Spare width goes 3 to 1 to the fields and the browse column; labels and the save button keep
    // their own width.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);
    // row is now 14, one past the last control. This empty row takes the spare height and keeps
    // the form at the top.
    grid->setRowStretch(row, 1);
}

void OptionsPage::connectHandlers()
{
    connect(bbTemplateDirBrowse, &QPushButton::clicked, this, guarded([this] { bbTemplateDirBrowseClick(); }));
    connect(bbLanguageFileBrowse, &QPushButton::clicked, this, guarded([this] { bbLanguageFileBrowseClick(); }));
    // activated comes from a user's choice only, not from code changing the list or the text. This
    // handler needs the index, hence the lambda with a parameter.
    connect(cbLanguageFile, &QComboBox::activated, this,
            [this](int index) { runGuarded([this, index] { cbLanguageFileActivated(index); }); });
}

// lblHotkeyHint is among the rows, so a call after disableHotkey() replaces the reason shown there
// with the ordinary hint.
void OptionsPage::applyCaptions()
{
    using namespace Cap::Options;
    applyCaptionRows(this, m_loaded.LngFileName,
                     {
                         {"lblAuthor", Author},
                         {"lblAuthorName", Name},
                         {"lblAuthorEMail", EMail},
                         {"lblAuthorWebSite", WebSite},
                         {"cbReplaceAuthorInfo", ReplaceAuthorInfo},
                         {"lblTemplateDir", TemplateDir},
                         {"lblVarious", Various},
                         {"lblLanguageFile", LanguageFile},
                         {"bbSaveOptions", SaveOptions},
                         {"lblHotkey", Hotkey},
                         {"lblHotkeyHint", HotkeyHint},
                         {"lblPasteKey", PasteKey},
                         {"lblPasteKeyHint", PasteKeyHint},
                         {"cbKeepPasteOnClipboard", KeepPasteOnClipboard},
                         {"bbTemplateDirBrowse", Browse},
                         {"bbLanguageFileBrowse", Browse},
                     });
    const QString browseHint = GetLangCaption(m_loaded.LngFileName, BrowseHint);
    for (QPushButton *browse : {bbTemplateDirBrowse, bbLanguageFileBrowse})
        browse->setToolTip(browseHint);
}

void OptionsPage::applyOptions()
{
    const Options options = readOptions(m_loaded.IniFileName);
    const auto orDefault = [](const QString &value, const QString &def) { return value.isEmpty() ? def : value; };
    edAuthorName->setText(orDefault(options.name, DefaultAuthorName));
    edAuthorEMail->setText(orDefault(options.eMail, QStringLiteral("name@example.com")));
    edAuthorWebSite->setText(orDefault(options.webSite, QStringLiteral("https://www.example.com")));
    edTemplateDir->setText(options.templateDir);
    edLanguageFile->setText(options.languageFile);
    offerLanguageFiles();
    cbReplaceAuthorInfo->setChecked(options.replaceAuthorInfo);
    cbKeepPasteOnClipboard->setChecked(options.keepPasteOnClipboard);
    markStored();
}

void OptionsPage::showLanguageFile(const QString &name)
{
    edLanguageFile->setText(name);
    markStored();
}

// Gives what the field holds now, including typing not yet saved or the default put in by
// applyOptions().
QString OptionsPage::authorName() const
{
    return edAuthorName->text();
}

void OptionsPage::showHotkey(const QString &hotkey)
{
    // PortableText reads key names such as "Ctrl+Alt+T" the same way under any interface language.
    // An empty string empties the field.
    edHotkey->setKeySequence(QKeySequence::fromString(hotkey, QKeySequence::PortableText));
    markStored();
}

// The key sequence stays visible in the disabled field. The reason appears both in the hint and as
// a tooltip.
void OptionsPage::disableHotkey(const QString &why)
{
    edHotkey->setEnabled(false);
    edHotkey->setToolTip(why);
    lblHotkeyHint->setText(why);
    markStored();
}

// Replaces a tooltip left by disableHotkey(), but not the hint below the field. No field's content
// changes, so markStored() is not needed.
void OptionsPage::setHotkeyToolTip(const QString &text)
{
    edHotkey->setToolTip(text);
}
