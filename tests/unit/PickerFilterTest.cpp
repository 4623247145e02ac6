#include "picker/PickerFilter.h"

#include <gtest/gtest.h>

#include <ostream>

// The picker's search: every typed word in one of the entry's three fields,
// in any letter case; a longer query searches what the shorter one found.

namespace {

const QList<CatalogueEntry> Entries = {
    {QStringLiteral("C++"), 1, QStringLiteral("Header"), QStringLiteral("cpp/header.txt")},
    {QStringLiteral("C++"), 2, QStringLiteral("Class"), QStringLiteral("cpp/class.txt")},
    {QStringLiteral("Letters"), 1, QStringLiteral("Greeting"), QStringLiteral("letters/greeting.txt")},
    {QStringLiteral("Briefe"), 1, QStringLiteral("Grüße"), QStringLiteral("briefe/GRÜSSE.txt")},
    {QStringLiteral("Ελληνικά"), 1, QStringLiteral("Επιστολή"), QStringLiteral("el/letter.txt")},
    {QStringLiteral("Python"), 1, QStringLiteral("Module header"), QStringLiteral("py/module.py")},
};

std::vector<qsizetype> matchesOf(const QString &query)
{
    PickerFilter filter;
    filter.setEntries(Entries);
    filter.setQuery(query);
    return filter.matches();
}

struct FilterCase {
    const char *query;
    std::vector<qsizetype> matches;
};

void PrintTo(const FilterCase &c, std::ostream *out)
{
    *out << '"' << c.query << '"';
}

class Filtering : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filtering, KeepsTheEntriesHoldingEveryWord)
{
    EXPECT_EQ(matchesOf(QString::fromUtf8(GetParam().query)), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Words, Filtering,
    ::testing::Values(FilterCase{"", {0, 1, 2, 3, 4, 5}},
                      FilterCase{"   ", {0, 1, 2, 3, 4, 5}},
                      // One word in any of the three fields.
                      FilterCase{"header", {0, 5}},
                      FilterCase{"c++", {0, 1}},
                      FilterCase{".py", {5}},
                      // Every word must occur, each in any field.
                      FilterCase{"c++ head", {0}},
                      FilterCase{"head c++", {0}},
                      FilterCase{"python header module", {5}},
                      FilterCase{"c++ greeting", {}},
                      // A word never runs from one field into the next.
                      FilterCase{"c++header", {}},
                      // Letter case does not count, outside ASCII too.
                      FilterCase{"HEADER", {0, 5}},
                      FilterCase{"grüße", {3}},
                      FilterCase{"GRÜSSE", {3}},
                      FilterCase{"ελληνικά", {4}},
                      FilterCase{"ΕΠΙΣΤΟΛΉ", {4}},
                      FilterCase{"nothing like it", {}}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return "case" + std::to_string(info.index); });

// Typing, deleting and retyping: after each step the result is that of the
// query searched afresh, whichever shortcut the filter took.
TEST(Filtering, EachQueryOfATypingSessionFindsWhatAFreshSearchFinds)
{
    PickerFilter filter;
    filter.setEntries(Entries);
    const char *session[] = {"h", "he", "hea", "head", "head ", "head c", "head c+", "head", "he", "",
                             "l", "le", "let", "lett", "let", "let g", "g let", "x", ""};
    for (const char *query : session) {
        filter.setQuery(QString::fromUtf8(query));
        EXPECT_EQ(filter.matches(), matchesOf(QString::fromUtf8(query))) << '"' << query << '"';
    }
}

TEST(Filtering, NewEntriesStartWithEverythingShown)
{
    PickerFilter filter;
    filter.setEntries(Entries);
    filter.setQuery(QStringLiteral("header"));
    filter.setEntries(Entries.mid(0, 2));
    EXPECT_EQ(filter.matches(), (std::vector<qsizetype>{0, 1}));
    filter.setQuery(QStringLiteral("header"));
    EXPECT_EQ(filter.matches(), std::vector<qsizetype>{0});
}

} // namespace
