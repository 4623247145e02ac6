#include "main_window/TfrmTemplates.h"

#include "platform/Dialogs.h"
#include "catalogue/Options.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLineEdit>

// The Options page: the author data, the template folder, the language file
// and the placeholder switch, stored with one button.

namespace {
constexpr qint32 LanguageFileRefused = 18;
}

void TfrmTemplates::bbSaveOptionsClick()
{
    // A language file that start-up could not read would keep the program
    // from starting: refused, and nothing is stored. An empty name stands
    // for the default file.
    const QString languageFile = edLanguageFile->text().isEmpty() ? DefaultLanguageFile : edLanguageFile->text();
    if (!languageFileUsable(languageFile)) {
        showLangMessageOr(MessageKind::Warning, LanguageFileRefused,
                          QStringLiteral("The language file '%s' was not found, or it cannot be read. The options are "
                                         "not stored: please enter the name of an existing language file."),
                          languageFile);
        return;
    }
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
