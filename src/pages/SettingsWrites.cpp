/*
 * Warns the user when a write to the settings file was refused and returns the outcome, so a
 * caller can report and test it in one expression.
 */
#include "pages/SettingsWrites.h"

#include "core/ini/IniFile.h"
#include "language/Messages.h"

bool SettingsWrites::report(bool accepted)
{
    if (!accepted) {
        const NumberedMessage &message =
            IniStore::refusedAsChanging() ? Messages::SettingsFileKeptChanging : Messages::SettingsWriteRefused;
        showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, message, m_loaded.settingsFile);
    }
    return accepted;
}

bool SettingsWrites::report(WriteResult result)
{
    // Every result other than Refused counts as accepted.
    return report(result != WriteResult::Refused);
}
