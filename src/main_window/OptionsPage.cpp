#include "TfrmTemplates.h"

#include <QCheckBox>
#include <QLineEdit>

// The Options page: the author data, the template folder, the language file
// and the placeholder switch, stored with one button.

void TfrmTemplates::bbSaveOptionsClick()
{
    const QString section = QStringLiteral("Options");
    writeSetting(section, QStringLiteral("Name"), edAuthorName->text());
    writeSetting(section, QStringLiteral("EMail"), edAuthorEMail->text());
    writeSetting(section, QStringLiteral("WebSite"), edAuthorWebSite->text());
    writeSetting(section, QStringLiteral("TemplateDir"), edTemplateDir->text());
    writeSetting(section, QStringLiteral("TemplateReplaceAuthorInfo"),
                 cbReplaceAuthorInfo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    writeSetting(section, QStringLiteral("LanguageFile"), edLanguageFile->text());
}
