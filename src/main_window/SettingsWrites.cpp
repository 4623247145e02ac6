/*
 * Warns once when the settings file refuses a write, then stays quiet until a write is accepted.
 */
#include "main_window/TfrmTemplates.h"

#include "UMisc/UMisc.h"

namespace {
constexpr qint32 SettingsWriteRefused = 16;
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

void TfrmTemplates::reportSettingsWrite(WriteResult result)
{
    // Unchanged says nothing about whether the file can be written, so the warning's state is
    // kept.
    if (result != WriteResult::Unchanged)
        reportSettingsWrite(result == WriteResult::Written);
}
