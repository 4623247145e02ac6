#include "pages/options/OptionsPage.h"

#include "catalogue/TemplateFile.h"
#include "platform/Services.h"
#include "language/CaptionTable.h"
#include "language/Messages.h"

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
        const QString language = captionText(name, Captions::Global::Language);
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
    return {m_nameEdit->text(),
            m_emailEdit->text(),
            m_webSiteEdit->text(),
            m_templateFolderEdit->text(),
            m_languageFileEdit->text(),
            m_hotkeyEdit->isEnabled() ? m_hotkeyEdit->keySequence().toString(QKeySequence::PortableText) : QString(),
            m_replaceAuthorInfoCheckBox->isChecked(),
            m_keepPasteOnClipboardCheckBox->isChecked()};
}

void OptionsPage::showFields(const Fields &shown)
{
    m_nameEdit->setText(shown.name);
    m_emailEdit->setText(shown.eMail);
    m_webSiteEdit->setText(shown.webSite);
    m_templateFolderEdit->setText(shown.templateDir);
    m_languageFileEdit->setText(shown.languageFile);
    if (m_hotkeyEdit->isEnabled())
        m_hotkeyEdit->setKeySequence(QKeySequence::fromString(shown.hotkey, QKeySequence::PortableText));
    m_replaceAuthorInfoCheckBox->setChecked(shown.replaceAuthorInfo);
    m_keepPasteOnClipboardCheckBox->setChecked(shown.keepPasteOnClipboard);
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
    switch (dialogs().askSaveDiscardCancel(languageMessageText(m_loaded.languageFile, Messages::UnsavedOptionsQuestion))) {
    case UnsavedTextChoice::Save:
        return saveOptions();
    case UnsavedTextChoice::Discard:
        showFields(m_stored);
        return true;
    case UnsavedTextChoice::Cancel:
        break;
    }
    return false;
}

void OptionsPage::browseTemplateFolder()
{
    const QString chosen = dialogs().chooseFolder(templateFileLocation(m_templateFolderEdit->text(), {}));
    if (!chosen.isEmpty())
        m_templateFolderEdit->setText(nameForSettings(chosen) + QLatin1Char('/'));
}

void OptionsPage::browseLanguageFile()
{
    const QString chosen =
        dialogs().chooseOpenFile(QDir::currentPath(), captionText(m_loaded.languageFile, Captions::Options::LanguageFiles)
                                                           + QStringLiteral(" (*.lng);;")
                                                           + captionText(m_loaded.languageFile, Captions::Editor::AllFiles)
                                                           + QStringLiteral(" (*)"));
    if (!chosen.isEmpty())
        m_languageFileEdit->setText(nameForSettings(chosen));
}

void OptionsPage::offerLanguageFiles()
{
    // Refilling the list would put its first entry into the field.
    const QString typed = m_languageFileEdit->text();
    m_languageFileChoice->clear();
    for (const auto &[caption, name] : languageFiles())
        m_languageFileChoice->addItem(caption, name);
    m_languageFileChoice->setCurrentIndex(-1);
    m_languageFileEdit->setText(typed);
}

void OptionsPage::useChosenLanguageFile(int index)
{
    m_languageFileEdit->setText(m_languageFileChoice->itemData(index).toString());
}
