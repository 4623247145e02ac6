// The order of the development-type list and the window list: a collation
// that reads naturally and is the same under every locale, so that a stored
// list position names the same development type on every machine.

#include "core/text/Characters.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Sorts a copy, so the caller's list keeps its order. The sort is stable: names that listOrderLess
// held equal would keep the order they came in, so with shuffled input a tie shows up as a result
// that differs from the expected list.
QStringList inListOrder(QStringList names)
{
    std::stable_sort(names.begin(), names.end(), listOrderLess);
    return names;
}

// The sorted list serves twice: shuffled it is the input, and as written it is the expected
// result. Names must therefore stand here in their exact final order.
struct OrderCase {
    const char *what;
    QStringList sorted;
};

// Neighbours in a list are chosen to differ in just the rule under test. "Type02" and "Type2" both
// read as 2, so the number leaves them tied and the spelling with the leading zero has to come
// first. In the last case both names look the same; the first begins with a plain e (U+0065) and a
// combining accent, the second with U+00E9, so the code points put the first one ahead.
const OrderCase orderCases[] = {
    {"accents come after the letters, case after the accents",
     {QStringLiteral("Ecrire"), QStringLiteral("Ecrits"), QStringLiteral("\u00E9crits"), QStringLiteral("\u00C9crits"),
      QStringLiteral("Edit"), QStringLiteral("Zeta")}},
    {"letter case decides only between otherwise equal names, lower case first",
     {QStringLiteral("alpha"), QStringLiteral("Alpha"), QStringLiteral("ALPHA"), QStringLiteral("beta"),
      QStringLiteral("Beta")}},
    {"names equal but for case and accents",
     {QStringLiteral("resume"), QStringLiteral("Resume"), QStringLiteral("RESUME"), QStringLiteral("r\u00E9sum\u00E9"),
      QStringLiteral("R\u00E9sum\u00E9")}},
    {"digit runs compare by their number",
     {QStringLiteral("Delphi 7"), QStringLiteral("Delphi 10"), QStringLiteral("Type1"), QStringLiteral("Type02"),
      QStringLiteral("Type2"), QStringLiteral("Type10"), QStringLiteral("Type100")}},
    {"German umlauts sort with their base letters",
     {QStringLiteral("Apfel"), QStringLiteral("\u00C4rger"), QStringLiteral("Ast"), QStringLiteral("\u00DCbersicht"),
      QStringLiteral("Umbau"), QStringLiteral("Zebra")}},
    {"scripts in the order of the Unicode collation: Latin, Greek, Cyrillic, Han",
     {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("\u03B1\u03BB\u03C6\u03B1"),
      QStringLiteral("\u0386\u03BB\u03C6\u03B1"), QStringLiteral("\u0392\u03AE\u03C4\u03B1"),
      QStringLiteral("\u0430\u043D\u0433\u0435\u043B"), QStringLiteral("\u0410\u043D\u0433\u0435\u043B"),
      QStringLiteral("\u0416\u0443\u043A"), QStringLiteral("\u65E5\u672C\u8A9E")}},
    {"blanks and punctuation before digits, digits before letters, the empty name first",
     {QString(), QStringLiteral(" x"), QStringLiteral("_x"), QStringLiteral("-x"), QStringLiteral("1x"),
      QStringLiteral("C"), QStringLiteral("C#"), QStringLiteral("C++"), QStringLiteral("Cobol")}},
    {"names the collation holds equal are ordered by code points",
     {QStringLiteral("e\u0301t\u00E9"), QStringLiteral("\u00E9t\u00E9")}},
};

} // namespace

TEST(ListOrderTest, SortsByTheFixedCollationWhateverTheInputOrder)
{
    // The fixed seed repeats the same shuffles on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 shuffler(13);
    for (const OrderCase &c : orderCases) {
        QStringList input = c.sorted;
        // The list is not reset between rounds: each round shuffles the previous arrangement
        // further.
        for (int round = 0; round < 5; ++round) {
            std::shuffle(input.begin(), input.end(), shuffler);
            EXPECT_EQ(inListOrder(input), c.sorted) << c.what << " (locale " << qgetenv("LC_ALL").constData() << ")";
        }
    }
}

TEST(ListOrderTest, SortingAWholeListGivesTheSameOrder)
{
    QStringList names;
    for (const OrderCase &c : orderCases)
        names += c.sorted;
    names += names; // every name twice
    std::shuffle(names.begin(), names.end(), std::mt19937(7));
    // Both sorts must start from the same shuffled names, because sortInListOrder works in place.
    QStringList sorted = names;
    sortInListOrder(sorted);
    // Different names never tie and the doubled ones are identical strings, so only one result is
    // possible, whichever algorithm sorts.
    EXPECT_EQ(sorted, inListOrder(names));
}

TEST(ListOrderTest, IsAStrictTotalOrder)
{
    QStringList names;
    for (const OrderCase &c : orderCases)
        names += c.sorted;
    for (const QString &a : names) {
        EXPECT_FALSE(listOrderLess(a, a)) << a.toStdString();
        for (const QString &b : names) {
            // "Alpha" and "Beta" stand in two of the cases, so equal strings also meet at
            // different positions; the check above covers them.
            if (a == b)
                continue;
            // Exactly one direction may hold: two times false would be a tie, two times true a
            // contradiction.
            EXPECT_NE(listOrderLess(a, b), listOrderLess(b, a)) << a.toStdString() << " / " << b.toStdString();
        }
    }
}

TEST(ListOrderTest, TheLocaleOfThisRunIsInEffect)
{
    // Under a Swedish locale the system's own collation puts "Ä" after "Z":
    // the list order, which does not follow it, is then really put to the test.
    if (!qgetenv("QUORVEL_TEST_LC_ALL").startsWith("sv_"))
        return;
    // Stops the test here, since the comparisons below prove nothing unless the Swedish locale has
    // taken effect.
    ASSERT_EQ(QLocale::system().language(), QLocale::Swedish);
    const QCollator systemCollation{QLocale::system()};
    EXPECT_GT(systemCollation.compare(QStringLiteral("\u00C4rger"), QStringLiteral("Zebra")), 0);
    EXPECT_TRUE(listOrderLess(QStringLiteral("\u00C4rger"), QStringLiteral("Zebra")));
}
