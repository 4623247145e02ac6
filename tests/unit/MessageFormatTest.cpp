/*
 * Checks formatMessage with two tables, one of texts it must fill and one of texts it must refuse.
 * In a valid text each %s takes the next of two arguments, %% becomes one percent sign and the
 * rest stays as it is. A refused text must raise a MessageFormatError that gives the message
 * number and the language file, both through its accessors and in what(). The table texts go
 * through fromUtf8, so they may hold characters beyond ASCII.
 */
#include "core/MessageFormat.h"

#include <gtest/gtest.h>

namespace {

// Both arguments are passed for every text; those without a placeholder are dropped without an
// error.
struct FormatCase {
    const char *text;
    const char *arg1;
    const char *arg2;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class MessageFormatting : public ::testing::TestWithParam<FormatCase> {};

// Traced for "%%%s%%" with "x": the first pair gives %, then %s gives x, then the last pair gives
// %, together "%x%".
TEST_P(MessageFormatting, FillsPlaceholdersInTurn)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(formatMessage(QString::fromUtf8(c.text), QString::fromUtf8(c.arg1), QString::fromUtf8(c.arg2), 5,
                            QStringLiteral("quorvel.lng")),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageFormatting,
    ::testing::Values(FormatCase{"", "a", "b", ""},
                      FormatCase{"No placeholders here.", "dropped", "dropped", "No placeholders here."},
                      FormatCase{"%s", "", "", ""},
                      FormatCase{"File '%s' not found", "/tmp/x.txt", "", "File '/tmp/x.txt' not found"},
                      FormatCase{"%s then %s", "first", "second", "first then second"},
                      FormatCase{"%s%s", "ab", "cd", "abcd"},
                      FormatCase{"100%% sure", "a", "", "100% sure"},
                      FormatCase{"%%s is not a placeholder", "a", "", "%s is not a placeholder"},
                      FormatCase{"%%%s%%", "x", "", "%x%"},
                      // Arguments are inserted as they are, never formatted again.
                      FormatCase{"<%s>", "%s %d %%", "second", "<%s %d %%>"},
                      FormatCase{"Größe %s €", "ä", "", "Größe ä €"}));

struct BadCase {
    const char *text;
    // Only this part of the wording is compared, so the rest of the sentence may change.
    const char *named;  // what the error must quote
};

void PrintTo(const BadCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class MessageFormatErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(MessageFormatErrors, NameMessageFileAndProblem)
{
    const BadCase &c = GetParam();
    // A try block instead of EXPECT_THROW, because the contents of the exception are examined too.
    try {
        formatMessage(QString::fromUtf8(c.text), QStringLiteral("a"), QStringLiteral("b"), 12,
                      QStringLiteral("/home/user/quorvel.lng"));
        FAIL() << "no error for " << c.text;
    } catch (const MessageFormatError &error) {
        const QString what = QString::fromUtf8(error.what());
        EXPECT_TRUE(what.contains(QStringLiteral("Message 12"))) << what.toStdString();
        EXPECT_TRUE(what.contains(QStringLiteral("'/home/user/quorvel.lng'"))) << what.toStdString();
        EXPECT_TRUE(what.contains(QString::fromUtf8(c.named))) << what.toStdString();
        EXPECT_EQ(error.number(), 12);
        EXPECT_EQ(error.languageFile(), QStringLiteral("/home/user/quorvel.lng"));
    }
}

// The error quotes the percent sign and the one character after it: "%-10s" is reported as "%-".
// The emoji takes two UTF-16 units and must still be quoted whole. A percent sign at the very end
// has no such character and gets its own wording, and a third %s is an error although a missing
// one is not.
INSTANTIATE_TEST_SUITE_P(Texts, MessageFormatErrors,
                         ::testing::Values(BadCase{"Count: %d", "\"%d\""},
                                           BadCase{"%1 and %2", "\"%1\""},
                                           BadCase{"%S", "\"%S\""},
                                           BadCase{"%0:s", "\"%0\""},
                                           BadCase{"%-10s", "\"%-\""},
                                           BadCase{"% s", "\"% \""},
                                           BadCase{"%n", "\"%n\""},
                                           BadCase{"50%", "single \"%\""},
                                           BadCase{"%s %s %s", "more than two"},
                                           BadCase{"%s%s%s%s", "more than two"},
                                           BadCase{"smile %😀", "\"%😀\""}));

TEST(MessageFormatErrors, IsAStandardRuntimeError)
{
    // EXPECT_THROW also accepts derived types, so this holds for callers that catch only
    // std::runtime_error.
    EXPECT_THROW(formatMessage(QStringLiteral("%x"), {}, {}, 1, QStringLiteral("f.lng")), std::runtime_error);
}

} // namespace
