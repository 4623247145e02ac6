#include "pages/options/OptionsPage.h"

#include "catalogue/TemplateFile.h"
#include "platform/Services.h"
#include "UMisc/LangCaptionTable.h"
#include "UMisc/UMisc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeySequenceEdit>
#include <QLineEdit>

// What the page keeps of the user's typing: the fields as last shown or
// stored, the question before they are left unsaved, the browse buttons and
// the language files offered by their language's name.

namespace {

// A path inside the current folder as a name relative to it, so that the
// settings stay usable when the folder moves; any other path as it is.
QString nameForSettings(const QString &path)
{
    const QString relative = QDir::current().relativeFilePath(path);
    return relative.startsWith(QLatin1String("..")) ? path : relative;
}

// The language files beside the settings file: quorvel.lng and its
// translations, each with the language it names.
QList<std::pair<QString, QString>> languageFiles()
{
    QList<std::pair<QString, QString>> files;
    const QStringList names =
        QDir::current().entryList({QStringLiteral("quorvel*.lng")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names) {
        const QString language = GetLangCaption(name, Cap::Global::Language);
        files.append({language.isEmpty() ? name : language + QStringLiteral(" (") + name + QLatin1Char(')'), name});
    }
    return files;
}

} // namespace

bool OptionsPage::templateFolderUsable(const QString &templateDir)
{
    return QFileInfo(templateFileLocation(templateDir, {})).isDir();
}

OptionsPage::Fields OptionsPage::fields() const
{
    return {edAuthorName->text(),
            edAuthorEMail->text(),
            edAuthorWebSite->text(),
            edTemplateDir->text(),
            edLanguageFile->text(),
            edHotkey->isEnabled() ? edHotkey->keySequence().toString(QKeySequence::PortableText) : QString(),
            cbReplaceAuthorInfo->isChecked(),
            cbKeepPasteOnClipboard->isChecked()};
}

void OptionsPage::showFields(const Fields &shown)
{
    edAuthorName->setText(shown.name);
    edAuthorEMail->setText(shown.eMail);
    edAuthorWebSite->setText(shown.webSite);
    edTemplateDir->setText(shown.templateDir);
    edLanguageFile->setText(shown.languageFile);
    if (edHotkey->isEnabled())
        edHotkey->setKeySequence(QKeySequence::fromString(shown.hotkey, QKeySequence::PortableText));
    cbReplaceAuthorInfo->setChecked(shown.replaceAuthorInfo);
    cbKeepPasteOnClipboard->setChecked(shown.keepPasteOnClipboard);
}

void OptionsPage::markStored()
{
    m_stored = fields();
}

bool OptionsPage::hasUnsavedEdits() const
{
    return fields() != m_stored;
}

bool OptionsPage::askAboutUnsavedEdits()
{
    if (!hasUnsavedEdits())
        return true;
    switch (dialogs().askSaveDiscardCancel(langMessageText(m_loaded.LngFileName, Msg::UnsavedOptionsQuestion))) {
    case UnsavedTextChoice::Save:
        return bbSaveOptionsClick();
    case UnsavedTextChoice::Discard:
        showFields(m_stored);
        return true;
    case UnsavedTextChoice::Cancel:
        break;
    }
    return false;
}

void OptionsPage::bbTemplateDirBrowseClick()
{
    const QString chosen = dialogs().chooseFolder(templateFileLocation(edTemplateDir->text(), {}));
    if (!chosen.isEmpty())
        edTemplateDir->setText(nameForSettings(chosen) + QLatin1Char('/'));
}

void OptionsPage::bbLanguageFileBrowseClick()
{
    const QString chosen =
        dialogs().chooseOpenFile(QDir::currentPath(), GetLangCaption(m_loaded.LngFileName, Cap::Options::LanguageFiles)
                                                           + QStringLiteral(" (*.lng);;")
                                                           + GetLangCaption(m_loaded.LngFileName, Cap::Editor::AllFiles)
                                                           + QStringLiteral(" (*)"));
    if (!chosen.isEmpty())
        edLanguageFile->setText(nameForSettings(chosen));
}

void OptionsPage::offerLanguageFiles()
{
    // Refilling the list would put its first entry into the field.
    const QString typed = edLanguageFile->text();
    cbLanguageFile->clear();
    for (const auto &[caption, name] : languageFiles())
        cbLanguageFile->addItem(caption, name);
    cbLanguageFile->setCurrentIndex(-1);
    edLanguageFile->setText(typed);
}

void OptionsPage::cbLanguageFileActivated(int index)
{
    edLanguageFile->setText(cbLanguageFile->itemData(index).toString());
}
