#include "pages/options/OptionsPage.h"

#include "catalogue/Options.h"
#include "core/SettingsFileProblem.h"
#include "pages/SettingsWrites.h"
#include "UMisc/UMisc.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLineEdit>

// Storing the options.

bool OptionsPage::languageFileUsable(const QString &name)
{
    const QString path = LocateFile(name);
    return !path.isEmpty() && settingsFileProblem(path) == SettingsFileProblem::None;
}

bool OptionsPage::bbSaveOptionsClick()
{
    // A language file that start-up could not read would keep the program
    // from starting: refused, and nothing is stored. An empty name stands
    // for the default file.
    const QString languageFile = edLanguageFile->text().isEmpty() ? DefaultLanguageFile : edLanguageFile->text();
    if (!languageFileUsable(languageFile)) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::LanguageFileRefused, languageFile);
        return false;
    }
    // A folder typed or chosen here must be there; the stored one is left
    // to the Templates page, which names a template it cannot find.
    const QString templateDir = edTemplateDir->text();
    if (templateDir != m_stored.templateDir && !templateFolderUsable(templateDir)) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::TemplateFolderRefused, templateDir);
        return false;
    }
    Options options;
    options.name = edAuthorName->text();
    options.eMail = edAuthorEMail->text();
    options.webSite = edAuthorWebSite->text();
    options.templateDir = templateDir;
    options.replaceAuthorInfo = cbReplaceAuthorInfo->isChecked();
    options.keepPasteOnClipboard = cbKeepPasteOnClipboard->isChecked();
    options.languageFile = edLanguageFile->text();
    const bool stored = writeOptions(m_loaded.IniFileName, options);
    // Without a hotkey to be had here, the field shows nothing to store.
    const QString hotkey = edHotkey->keySequence().toString(QKeySequence::PortableText);
    const bool hotkeyWritten = !edHotkey->isEnabled() || writeHotkeyOption(m_loaded.IniFileName, hotkey);
    const bool accepted = m_writes.report(stored && hotkeyWritten);
    if (edHotkey->isEnabled() && hotkeyWritten)
        emit hotkeyStored(hotkey);
    if (accepted)
        markStored();
    return accepted;
}
