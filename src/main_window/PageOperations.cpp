#include "main_window/TfrmTemplates.h"

#include "pages/options/OptionsPage.h"

// The pages' operations that start-up, the picker and the tests reach
// through the window.

const CatalogueSelection &TfrmTemplates::selection() const { return tsTemplates->selection(); }
void TfrmTemplates::SetDevTypes() { tsTemplates->SetDevTypes(); }
void TfrmTemplates::SetTemplateTypes() { tsTemplates->SetTemplateTypes(); }
void TfrmTemplates::showDevType(const QString &name) { tsTemplates->showDevType(name); }
void TfrmTemplates::setUpCatalogueControls() { tsTemplates->setUpCatalogueControls(); }
void TfrmTemplates::applyStandardMark() { tsTemplates->applyStandardMark(); }
void TfrmTemplates::lbDevTypesChange() { tsTemplates->lbDevTypesChange(); }
int TfrmTemplates::FindDevType(const QString &name) const { return tsTemplates->FindDevType(name); }
int TfrmTemplates::GetDevTypeIndex(const QString &name) const { return tsTemplates->GetDevTypeIndex(name); }
void TfrmTemplates::sgTemplateTypesClick() { tsTemplates->sgTemplateTypesClick(); }
void TfrmTemplates::sgTemplateTypesExit() { tsTemplates->sgTemplateTypesExit(); }
void TfrmTemplates::UpdateIniDevTypeSection(const QString &section) { tsTemplates->UpdateIniDevTypeSection(section); }
void TfrmTemplates::bbTemplateToClipboardClick() { tsTemplates->bbTemplateToClipboardClick(); }
void TfrmTemplates::ReplaceDialog1Replace(const QString &findText, const QString &replaceText)
{
    tsTemplates->ReplaceDialog1Replace(findText, replaceText);
}
void TfrmTemplates::GetWindows() { tsTemplates->GetWindows(); }
void TfrmTemplates::bbRefreshWindowsListClick() { tsTemplates->bbRefreshWindowsListClick(); }
void TfrmTemplates::bbTemplateToActiveWindowClick() { tsTemplates->bbTemplateToActiveWindowClick(); }
void TfrmTemplates::bbSaveOptionsClick() { tsOptions->bbSaveOptionsClick(); }
