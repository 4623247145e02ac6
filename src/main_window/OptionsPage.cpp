#include "TfrmTemplates.h"

#include "Options.h"

#include <QCheckBox>
#include <QLineEdit>

// The Options page: the author data, the template folder, the language file
// and the placeholder switch, stored with one button.

void TfrmTemplates::bbSaveOptionsClick()
{
    Options options;
    options.name = edAuthorName->text();
    options.eMail = edAuthorEMail->text();
    options.webSite = edAuthorWebSite->text();
    options.templateDir = edTemplateDir->text();
    options.replaceAuthorInfo = cbReplaceAuthorInfo->isChecked();
    options.languageFile = edLanguageFile->text();
    reportSettingsWrite(writeOptions(state.IniFileName, options));
}
