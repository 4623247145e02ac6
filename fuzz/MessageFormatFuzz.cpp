// Message formatting against a model of its rules: "%s" takes the next of
// two arguments, "%%" is one "%", anything else with "%" is refused. The
// arguments are never read as a format, and nothing is read past them.
//
// Input: three texts (the message, the first and the second argument).

#include "FuzzInput.h"
#include "core/MessageFormat.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::u16string> model(const std::u16string &text, const std::u16string &a, const std::u16string &b)
{
    std::u16string out;
    int used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'%') {
            out += u'%';
            ++i;
        } else if (i + 1 < text.size() && text[i + 1] == u's' && used < 2) {
            out += used++ == 0 ? a : b;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString text = input.text();
    const QString arg1 = input.text();
    const QString arg2 = input.text();
    const std::optional<std::u16string> expected = model(text.toStdU16String(), arg1.toStdU16String(), arg2.toStdU16String());
    try {
        const QString result = formatMessage(text, arg1, arg2, 7, QStringLiteral("test.lng"));
        if (!expected || result.toStdU16String() != *expected) {
            std::fprintf(stderr, "formatted where the model %s\n", expected ? "gives another text" : "refuses");
            std::abort();
        }
    } catch (const MessageFormatError &error) {
        if (expected) {
            std::fprintf(stderr, "refused what the model formats: %s\n", error.what());
            std::abort();
        }
        if (error.number() != 7 || error.languageFile() != QStringLiteral("test.lng"))
            std::abort();
    }
    return 0;
}
