#include "TfrmTemplates.h"

#include "UMisc.h"

namespace {
constexpr qint32 SettingsWriteRefused = 16;
}

bool TfrmTemplates::writeSetting(const QString &section, const QString &key, const QString &value)
{
    return reportSettingsWrite(WriteIniStr(state.IniFileName, section, key, value));
}

bool TfrmTemplates::deleteSetting(const QString &section, const QString &key)
{
    return reportSettingsWrite(DeleteIniKey(state.IniFileName, section, key));
}

bool TfrmTemplates::reportSettingsWrite(bool accepted)
{
    if (accepted) {
        state.settingsRefusalShown = false;
    } else if (!state.settingsRefusalShown) {
        state.settingsRefusalShown = true;
        ShowLangMessage(state.LngFileName, MessageKind::Warning, SettingsWriteRefused, state.IniFileName, {});
    }
    return accepted;
}
