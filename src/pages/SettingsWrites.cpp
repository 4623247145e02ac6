#include "pages/SettingsWrites.h"

#include "UMisc/UMisc.h"

bool SettingsWrites::report(bool accepted)
{
    if (!accepted)
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::SettingsWriteRefused, m_loaded.IniFileName);
    return accepted;
}

bool SettingsWrites::report(WriteResult result)
{
    return report(result != WriteResult::Refused);
}
