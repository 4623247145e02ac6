// Template rendering against a small model of its rules: line breaks become
// LF, then the first "%Name", "%EMail", "%WebSite" and, when switched on,
// "%Date" and "%Time" are replaced in turn, each in the text the step
// before left.
//
// Input: a switch byte, then texts: the template, name, e-mail, web site,
// date and time.

#include "FuzzInput.h"
#include "catalogue/TemplateRendering.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::u16string lfLineBreaks(const std::u16string &text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void replaceFirstIn(std::u16string &text, const std::u16string &placeholder, const std::u16string &value)
{
    const size_t at = text.find(placeholder);
    if (at != std::u16string::npos)
        text.replace(at, placeholder.size(), value);
}

std::u16string model(const std::u16string &text, const TemplateValues &values)
{
    std::u16string out = lfLineBreaks(text);
    replaceFirstIn(out, u"%Name", values.name.toStdU16String());
    replaceFirstIn(out, u"%EMail", values.eMail.toStdU16String());
    replaceFirstIn(out, u"%WebSite", values.webSite.toStdU16String());
    if (values.date)
        replaceFirstIn(out, u"%Date", values.date->toStdU16String());
    if (values.time)
        replaceFirstIn(out, u"%Time", values.time->toStdU16String());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t switches = input.byte();
    // Templates with several placeholders are what the model is about.
    QString text;
    for (int part = 0; part < 4 && !input.atEnd(); ++part)
        text += input.text();
    TemplateSettings settings;
    settings.name = input.text();
    settings.eMail = input.text();
    settings.webSite = input.text();
    settings.dateSwitch = (switches & 1) ? QStringLiteral("1") : QStringLiteral("0");
    settings.timeSwitch = (switches & 2) ? QStringLiteral("1") : QString();
    const TemplateValues values = templateValues(settings, input.text(), input.text());

    if (renderTemplate(text, values).toStdU16String() != model(text.toStdU16String(), values)) {
        std::fprintf(stderr, "rendering disagrees with the model\n");
        std::abort();
    }
    return 0;
}
