#include "pages/options/OptionsPage.h"

#include "catalogue/Options.h"
#include "core/ini/SettingsFileProblem.h"
#include "pages/SettingsWrites.h"
#include "language/Messages.h"
#include "core/Files.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLineEdit>

// Storing the options.

bool OptionsPage::languageFileUsable(const QString &name)
{
    const QString path = locateFile(name);
    return !path.isEmpty() && settingsFileProblem(path) == SettingsFileProblem::None;
}

bool OptionsPage::saveOptions()
{
    // A language file that start-up could not read would keep the program
    // from starting: refused, and nothing is stored. An empty name stands
    // for the default file.
    const QString languageFile = m_languageFileEdit->text().isEmpty() ? DefaultLanguageFile : m_languageFileEdit->text();
    if (!languageFileUsable(languageFile)) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::LanguageFileRefused, languageFile);
        return false;
    }
    // A folder typed or chosen here must be there; the stored one is left
    // to the Templates page, which names a template it cannot find.
    const QString templateDir = m_templateFolderEdit->text();
    if (templateDir != m_stored.templateDir && !templateFolderUsable(templateDir)) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::TemplateFolderRefused, templateDir);
        return false;
    }
    Options options;
    options.name = m_nameEdit->text();
    options.eMail = m_emailEdit->text();
    options.webSite = m_webSiteEdit->text();
    options.templateDir = templateDir;
    options.replaceAuthorInfo = m_replaceAuthorInfoCheckBox->isChecked();
    options.keepPasteOnClipboard = m_keepPasteOnClipboardCheckBox->isChecked();
    options.languageFile = m_languageFileEdit->text();
    const bool stored = writeOptions(m_loaded.settingsFile, options);
    // Without a hotkey to be had here, the field shows nothing to store.
    const QString hotkey = m_hotkeyEdit->keySequence().toString(QKeySequence::PortableText);
    const bool hotkeyWritten = !m_hotkeyEdit->isEnabled() || writeHotkeyOption(m_loaded.settingsFile, hotkey);
    const bool accepted = m_writes.report(stored && hotkeyWritten);
    if (m_hotkeyEdit->isEnabled() && hotkeyWritten)
        emit hotkeyStored(hotkey);
    if (accepted)
        markStored();
    return accepted;
}
