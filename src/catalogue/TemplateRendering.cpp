/*
 * Fills in template placeholders purely on strings, without touching files. templateValues first
 * turns raw settings into the values to insert, applying fallbacks and switches, and
 * renderTemplate then runs one replacement per value over the text. Each replacement sees the
 * result of the one before, so their order is part of the outcome.
 */
#include "catalogue/TemplateRendering.h"

#include "core/text/LineBreaks.h"

#include <QStringView>

#include <algorithm>

namespace {

QString orFallback(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// No value differs from an empty one: nullopt leaves the placeholder standing, while an empty text
// would delete it.
std::optional<QString> whenSwitchedOn(const QString &switchValue, const QString &value)
{
    if (switchValue == QLatin1String("1"))
        return value;
    return std::nullopt;
}

} // namespace

TemplateValues templateValues(const TemplateSettings &settings, const QString &date, const QString &time)
{
    return {
        orFallback(settings.name, DefaultAuthorName),
        orFallback(settings.eMail, TemplateFallbackEMail),
        orFallback(settings.webSite, TemplateFallbackWebSite),
        whenSwitchedOn(settings.dateSwitch, date),
        whenSwitchedOn(settings.timeSwitch, time),
    };
}

qsizetype findFirst(QStringView text, QStringView findText)
{
    if (findText.isEmpty())
        return -1;
    // Looking for the first character alone is much faster than a substring
    // search, and a template's "%" characters are few.
    const QChar first = findText.front();
    for (qsizetype at = text.indexOf(first); at >= 0; at = text.indexOf(first, at + 1)) {
        // Too little room remains for findText, and later hits have even less, so the search ends.
        // The test also keeps sliced within the text, which it requires.
        if (at + findText.size() > text.size())
            return -1;
        if (text.sliced(at, findText.size()) == findText)
            return at;
    }
    return -1;
}

bool replaceFirst(QString &text, const QString &findText, const QString &replaceText)
{
    const qsizetype at = findFirst(text, findText);
    if (at < 0)
        return false;
    text.replace(at, findText.size(), replaceText);
    return true;
}

QString renderTemplate(QString text, const TemplateValues &values)
{
    text = toLfLineBreaks(std::move(text));
    // With the name "%Date" and a date D, "%Name %Date" becomes "%Date %Date" and then "D %Date".
    // Matching is by plain substring, so "%Names" gives the name followed by "s".
    replaceFirst(text, QStringLiteral("%Name"), values.name);
    replaceFirst(text, QStringLiteral("%EMail"), values.eMail);
    replaceFirst(text, QStringLiteral("%WebSite"), values.webSite);
    if (values.date)
        replaceFirst(text, QStringLiteral("%Date"), *values.date);
    if (values.time)
        replaceFirst(text, QStringLiteral("%Time"), *values.time);
    return text;
}
