#include "pages/SettingsWrites.h"

#include "UMisc/UMisc.h"

bool SettingsWrites::report(bool accepted)
{
    if (accepted) {
        m_refusalShown = false;
    } else if (!m_refusalShown) {
        m_refusalShown = true;
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::SettingsWriteRefused, m_loaded.IniFileName);
    }
    return accepted;
}

void SettingsWrites::report(WriteResult result)
{
    if (result != WriteResult::Unchanged)
        report(result == WriteResult::Written);
}
