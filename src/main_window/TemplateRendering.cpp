/*
 * Fills the placeholders of a template text. templateValues turns the settings into replacement
 * values, and renderTemplate first normalises the line breaks of its own copy of the text, then
 * lets each value replace the first match of its placeholder. No state is kept between calls.
 */
#include "TemplateRendering.h"

namespace {

QString orFallback(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

std::optional<QString> whenSwitchedOn(const QString &switchValue, const QString &value)
{
    // Without the exact text "1" the result is nullopt, which leaves the placeholder standing; an
    // empty string would delete it.
    if (switchValue == QLatin1String("1"))
        return value;
    return std::nullopt;
}

} // namespace

TemplateValues templateValues(const TemplateSettings &settings, const QString &date, const QString &time)
{
    return {
        orFallback(settings.name, TemplateFallbackName),
        orFallback(settings.eMail, TemplateFallbackEMail),
        orFallback(settings.webSite, TemplateFallbackWebSite),
        whenSwitchedOn(settings.dateSwitch, date),
        whenSwitchedOn(settings.timeSwitch, time),
    };
}

bool replaceFirst(QString &text, const QString &findText, const QString &replaceText)
{
    // indexOf finds an empty string at position 0, so the replacement would otherwise be inserted
    // in front of the text.
    if (findText.isEmpty())
        return false;
    const qsizetype at = text.indexOf(findText, 0, Qt::CaseSensitive);
    if (at < 0)
        return false;
    text.replace(at, findText.size(), replaceText);
    return true;
}

QString toLfLineBreaks(QString text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    // Pairs go first, or each would become two line feeds: "a\r\nb\rc" gives "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString renderTemplate(QString text, const TemplateValues &values)
{
    text = toLfLineBreaks(std::move(text));
    replaceFirst(text, QStringLiteral("%Name"), values.name);
    replaceFirst(text, QStringLiteral("%EMail"), values.eMail);
    replaceFirst(text, QStringLiteral("%WebSite"), values.webSite);
    if (values.date)
        replaceFirst(text, QStringLiteral("%Date"), *values.date);
    if (values.time)
        replaceFirst(text, QStringLiteral("%Time"), *values.time);
    return text;
}
