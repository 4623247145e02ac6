#include "TfrmTemplates.h"

// The window list and the paste into another program (in progress).

void TfrmTemplates::GetWindows() {}
void TfrmTemplates::bbRefreshWindowsListClick() { GetWindows(); }
void TfrmTemplates::bbTemplateToActiveWindowClick() {}
