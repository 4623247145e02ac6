/*
 * Tests two conversions to LF: one for CR, LF and CRLF line breaks, the other for paragraph
 * separators alone. Tables pair each input with its expected result.
 */
#include "core/text/LineBreaks.h"

#include <gtest/gtest.h>

namespace {

TEST(ToLfLineBreaks, EveryLineBreakBecomesOneLf)
{
    // CRLF is one break, but LF followed by CR is two. In "\r\r\n\n" the first CR stands alone,
    // then come a CRLF pair and an LF, which makes three.
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"", ""},
        {"no breaks", "no breaks"},
        {"\r", "\n"},
        {"\r\n", "\n"},
        {"\n\r", "\n\n"},
        {"\r\r\n\n", "\n\n\n"},
        {"\r\nstart", "\nstart"},
        {"end\r", "end\n"},
        {"a\rb\r\nc\nd\r\r", "a\nb\nc\nd\n\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toLfLineBreaks(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;

    // The caller's text is not changed through shared data.
    const QString original = QStringLiteral("x\r\ny");
    // Both strings share one buffer until one is written to, so a conversion working in place on
    // that buffer would change them both.
    const QString copy = original;
    EXPECT_EQ(toLfLineBreaks(copy), QStringLiteral("x\ny"));
    EXPECT_EQ(original, QStringLiteral("x\r\ny"));
    EXPECT_EQ(copy, QStringLiteral("x\r\ny"));
}

TEST(ParagraphsAsLineBreaks, EachParagraphSeparatorBecomesOneLf)
{
    // Holds QString rather than char pointers, since U+2029 has no Latin-1 form.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("no breaks"), QStringLiteral("no breaks")},
        {QStringLiteral("\u2029"), QStringLiteral("\n")},
        {QStringLiteral("a\u2029b\u2029\u2029"), QStringLiteral("a\nb\n\n")},
        // Only paragraph separators: a line separator, CR and LF stay.
        {QStringLiteral("a\u2028b\r\nc\nd"), QStringLiteral("a\u2028b\r\nc\nd")},
        {QStringLiteral("Grüße\u2029€"), QStringLiteral("Grüße\n€")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paragraphsAsLineBreaks(c.text), c.expected) << c.text.toStdString();
}

} // namespace
