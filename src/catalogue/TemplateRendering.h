#pragma once

#include "catalogue/Options.h"

#include <QString>
#include <QStringView>

#include <optional>

// Filling in a template's placeholders: text in, text out, no widgets.

// The author values fall back to these, and the name to DefaultAuthorName,
// when their setting is missing or empty.
inline const QString TemplateFallbackEMail = QStringLiteral("author@example.org");
inline const QString TemplateFallbackWebSite = QStringLiteral("www.example.org");

// The settings that rendering reads, exactly as read ([Options] Name, EMail,
// WebSite, Date, Time).
struct TemplateSettings {
    QString name;
    QString eMail;
    QString webSite;
    QString dateSwitch;
    QString timeSwitch;
};

// What each placeholder is replaced with; a placeholder without a value stays
// in the text as it is.
struct TemplateValues {
    QString name;
    QString eMail;
    QString webSite;
    std::optional<QString> date;
    std::optional<QString> time;
};

// Empty author settings give the fallbacks; the date and the time are filled
// in only when their switch reads exactly "1".
TemplateValues templateValues(const TemplateSettings &settings, const QString &date, const QString &time);

// Position of the first occurrence of findText (case-sensitive); -1 when there
// is none or findText is empty.
qsizetype findFirst(QStringView text, QStringView findText);

// Replaces the first occurrence of findText (case-sensitive); false when there
// is none or findText is empty.
bool replaceFirst(QString &text, const QString &findText, const QString &replaceText);

// Replaces the first "%Name", "%EMail", "%WebSite", "%Date" and "%Time", in
// this order, each in the text as the step before left it: a value may bring
// a later placeholder with it, which is then the one replaced. Line breaks
// come out as LF.
QString renderTemplate(QString text, const TemplateValues &values);
