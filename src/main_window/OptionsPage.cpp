#include "TfrmTemplates.h"

// The Options page (in progress).

void TfrmTemplates::bbSaveOptionsClick() {}
