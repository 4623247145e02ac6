/*
 * Checks decimalText, which writes a 32-bit number, and leadingNumber, which reads one from the
 * start of a text, and that the second undoes the first. Reading skips leading blanks and tabs and
 * stops at the first character that does not fit. A text without a number gives 0, the same result
 * as "0".
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

TEST(decimalText, WritesPlainDecimal)
{
    EXPECT_EQ(decimalText(0), QStringLiteral("0"));
    EXPECT_EQ(decimalText(-5), QStringLiteral("-5"));
    EXPECT_EQ(decimalText(1234), QStringLiteral("1234"));
    EXPECT_EQ(decimalText(std::numeric_limits<qint32>::max()), QStringLiteral("2147483647"));
    EXPECT_EQ(decimalText(std::numeric_limits<qint32>::min()), QStringLiteral("-2147483648"));
}

struct StrToNumCase {
    const char *text;
    qint32 expected;
};

// The tables below share this fixture. Sign and overflow rules meet in "-2147483649": 214748364 is
// read, the final 9 would overflow, so reading stops there; the digits then do not reach the end
// of the text, the sign is dropped and the result is 214748364.
class StrToNumTest : public testing::TestWithParam<StrToNumCase> {};

TEST_P(StrToNumTest, ReadsTheLeadingNumber)
{
    EXPECT_EQ(leadingNumber(QString::fromUtf8(GetParam().text)), GetParam().expected) << "text: \"" << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Decimal, StrToNumTest, testing::Values(
    StrToNumCase{" 12", 12},
    StrToNumCase{"\t 12", 12},
    StrToNumCase{"12abc", 12},
    StrToNumCase{"abc", 0},
    StrToNumCase{"", 0},
    StrToNumCase{"   ", 0},
    StrToNumCase{"-7", -7},
    StrToNumCase{"+7", 7},
    StrToNumCase{"007", 7},
    StrToNumCase{"- 7", 0},
    StrToNumCase{"--7", 0},
    StrToNumCase{"12 ", 12}));

// The sign counts only when the digits run to the end of the text.
INSTANTIATE_TEST_SUITE_P(SignRule, StrToNumTest, testing::Values(
    StrToNumCase{"-7a", 7},
    StrToNumCase{"-7 ", 7},
    StrToNumCase{"-12.5", 12},
    StrToNumCase{"-$1F", -31},
    StrToNumCase{"-$1Fz", 31}));

// Without a prefix the F in "1F" ends the number and 1 remains; with one, $1F is 1 * 16 + 15 = 31.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, StrToNumTest, testing::Values(
    StrToNumCase{"$1F", 31},
    StrToNumCase{"$1f", 31},
    StrToNumCase{"x1F", 31},
    StrToNumCase{"X10", 16},
    StrToNumCase{"0x1F", 31},
    StrToNumCase{"0X1f", 31},
    StrToNumCase{"$", 0},
    StrToNumCase{"0x", 0},
    StrToNumCase{"$G", 0},
    StrToNumCase{"1F", 1},
    StrToNumCase{"$7FFFFFFF", 2147483647}));

// Reading stops before the digit that would overflow; what was read counts.
INSTANTIATE_TEST_SUITE_P(Overflow, StrToNumTest, testing::Values(
    StrToNumCase{"2147483647", 2147483647},
    StrToNumCase{"2147483648", 214748364},
    StrToNumCase{"99999999999", 999999999},
    StrToNumCase{"-2147483648", std::numeric_limits<qint32>::min()},
    StrToNumCase{"-2147483649", 214748364},
    StrToNumCase{"-2147483648x", 214748364},
    StrToNumCase{"$FFFFFFFF", 0x0FFFFFFF},
    StrToNumCase{"-$80000000", std::numeric_limits<qint32>::min()}));

TEST(leadingNumber, ReadsBackEveryNumberNumToStrWrites)
{
    // The minimum matters most: its magnitude, 2147483648, does not fit a positive qint32.
    for (const qint32 value : {0, 1, -1, 42, -42, 65535, std::numeric_limits<qint32>::max(),
                               std::numeric_limits<qint32>::min()})
        EXPECT_EQ(leadingNumber(decimalText(value)), value);
}
