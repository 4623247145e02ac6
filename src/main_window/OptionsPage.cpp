#include "TfrmTemplates.h"

#include "Options.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLineEdit>

// The Options page: the author data, the template folder, the language file
// and the placeholder switch, stored with one button.

void TfrmTemplates::bbSaveOptionsClick()
{
    Options options;
    options.name = edAuthorName->text();
    options.eMail = edAuthorEMail->text();
    options.webSite = edAuthorWebSite->text();
    options.templateDir = edTemplateDir->text();
    options.replaceAuthorInfo = cbReplaceAuthorInfo->isChecked();
    options.languageFile = edLanguageFile->text();
    const bool stored = writeOptions(state.IniFileName, options);
    // Without a hotkey to be had here, the field shows nothing to store.
    const QString hotkey = edHotkey->keySequence().toString(QKeySequence::PortableText);
    const bool hotkeyStored = !edHotkey->isEnabled() || writeHotkeyOption(state.IniFileName, hotkey);
    reportSettingsWrite(stored && hotkeyStored);
    if (edHotkey->isEnabled() && hotkeyStored)
        grabHotkey(hotkey);
}
