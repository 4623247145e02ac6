#include "TfrmTemplates.h"

// Showing the selected template and copying it (in progress).

void TfrmTemplates::sgTemplateTypesClick() {}
void TfrmTemplates::ReplaceDialog1Replace(const QString &, const QString &) {}
void TfrmTemplates::bbTemplateToClipboardClick() {}
void TfrmTemplates::applyAutoCopy() {}
