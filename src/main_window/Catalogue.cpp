#include "TfrmTemplates.h"

// The catalogue view and its write-back (in progress).

void TfrmTemplates::setUpCatalogueControls() {}
void TfrmTemplates::applyStandardMark() {}
void TfrmTemplates::SetDevTypes() {}
void TfrmTemplates::SetTemplateTypes() {}
void TfrmTemplates::SetStringGrid() {}
void TfrmTemplates::SetStatusBar() {}
void TfrmTemplates::lbDevTypesChange() {}
int TfrmTemplates::FindDevType(const QString &) const { return -1; }
int TfrmTemplates::GetDevTypeIndex(const QString &name) const { return GetDevTypeNumber(state.IniFileName, name); }
void TfrmTemplates::sgTemplateTypesKeyPress(int) {}
void TfrmTemplates::sgTemplateTypesExit() {}
void TfrmTemplates::UpdateIniDevTypeSection(const QString &) {}
int GetDevTypeNumber(const QString &, const QString &) { return 0; }
