#include "pages/SettingsWrites.h"

#include "language/Messages.h"

bool SettingsWrites::report(bool accepted)
{
    if (!accepted)
        showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::SettingsWriteRefused, m_loaded.settingsFile);
    return accepted;
}

bool SettingsWrites::report(WriteResult result)
{
    return report(result != WriteResult::Refused);
}
