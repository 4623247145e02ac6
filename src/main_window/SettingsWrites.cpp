#include "TfrmTemplates.h"

#include "UMisc.h"

namespace {
constexpr qint32 SettingsWriteRefused = 16;
}

bool TfrmTemplates::writeSetting(const QString &section, const QString &key, const QString &value)
{
    const bool written = WriteIniStr(state.IniFileName, section, key, value);
    if (written) {
        state.settingsRefusalShown = false;
    } else if (!state.settingsRefusalShown) {
        state.settingsRefusalShown = true;
        ShowLangMessage(state.LngFileName, MessageKind::Warning, SettingsWriteRefused, state.IniFileName, {});
    }
    return written;
}

bool TfrmTemplates::deleteSetting(const QString &section, const QString &key)
{
    const bool deleted = DeleteIniKey(state.IniFileName, section, key);
    if (deleted) {
        state.settingsRefusalShown = false;
    } else if (!state.settingsRefusalShown) {
        state.settingsRefusalShown = true;
        ShowLangMessage(state.LngFileName, MessageKind::Warning, SettingsWriteRefused, state.IniFileName, {});
    }
    return deleted;
}
