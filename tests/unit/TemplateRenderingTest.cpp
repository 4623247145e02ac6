/*
 * Checks how a template becomes finished text. templateValues turns settings into the values to
 * fill in, renderTemplate puts them into the text one placeholder after another, and replaceFirst
 * and findFirst do the searching and replacing. An optional value without content leaves its
 * placeholder standing, whereas an empty string removes it. Since each step works on the result of
 * the one before, the order of the steps shows in the output and is fixed by tests here.
 */
#include "catalogue/TemplateRendering.h"

#include <gtest/gtest.h>

namespace {

// Date and time are left as nullopt, so "%Date" and "%Time" stay in the text unless a test sets
// them.
TemplateValues authorValues()
{
    return {QStringLiteral("Ann"), QStringLiteral("ann@mail.test"), QStringLiteral("ann.test"), std::nullopt,
            std::nullopt};
}

struct RenderCase {
    const char *what;
    QString templateText;
    QString expected;
};

class RenderTemplate : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderTemplate, FillsFirstOccurrenceOfEachPlaceholder)
{
    const RenderCase &c = GetParam();
    EXPECT_EQ(renderTemplate(c.templateText, authorValues()), c.expected) << c.what;
}

// The cases are named by index because the descriptions contain spaces, which GoogleTest does not
// accept in test names. In the line break case "\r\n" counts as one break, so the six breaks of
// the template give six LFs. U+2028 is not treated as a line break.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, RenderTemplate,
    ::testing::Values(
        RenderCase{"only the first occurrence", QStringLiteral("%Name and %Name"), QStringLiteral("Ann and %Name")},
        RenderCase{"all three author values", QStringLiteral("%Name <%EMail> %WebSite"),
                   QStringLiteral("Ann <ann@mail.test> ann.test")},
        RenderCase{"matching is case-sensitive", QStringLiteral("%name %NAME %email %Website %EMAIL"),
                   QStringLiteral("%name %NAME %email %Website %EMAIL")},
        RenderCase{"followed by letters", QStringLiteral("%Names, %EMailbox"), QStringLiteral("Anns, ann@mail.testbox")},
        RenderCase{"a doubled marker keeps one", QStringLiteral("%%Name"), QStringLiteral("%Ann")},
        RenderCase{"date and time without values stay", QStringLiteral("%Date %Time"), QStringLiteral("%Date %Time")},
        RenderCase{"no placeholder", QStringLiteral("plain text"), QStringLiteral("plain text")},
        RenderCase{"empty template", QString(), QString()},
        RenderCase{"line breaks become LF", QStringLiteral("a\r\nb\rc\nd\r\n\r\n%Name\r"),
                   QStringLiteral("a\nb\nc\nd\n\nAnn\n")},
        RenderCase{"other characters unchanged", QStringLiteral("\t\u00a0Grüße %Name\u2028€"),
                   QStringLiteral("\t\u00a0Grüße Ann\u2028€")}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(RenderTemplateOrder, EachStepSearchesTheTextAsTheStepBeforeLeftIt)
{
    TemplateValues values = authorValues();
    // After the name step the text is "Bob %EMail <%EMail>". The address goes to the first
    // "%EMail", the one from the name, and the template's own is left over.
    values.name = QStringLiteral("Bob %EMail");
    // The name brings an "%EMail" that comes before the template's own one.
    EXPECT_EQ(renderTemplate(QStringLiteral("%Name <%EMail>"), values), QStringLiteral("Bob ann@mail.test <%EMail>"));

    // A value that holds an earlier step's placeholder is left as it is.
    values = authorValues();
    // The name step has already run when this value enters the text, so its "%Name" stays and the
    // template's own one, further right, has become "Ann".
    values.webSite = QStringLiteral("x%Name");
    EXPECT_EQ(renderTemplate(QStringLiteral("%WebSite %Name"), values), QStringLiteral("x%Name Ann"));

    // Time comes after date, so a date value may bring the "%Time".
    values = authorValues();
    // The date step gives "1.2.2030 %Time / %Time", and the time step then fills only the first of
    // the two.
    values.date = QStringLiteral("1.2.2030 %Time");
    values.time = QStringLiteral("10:11:12");
    EXPECT_EQ(renderTemplate(QStringLiteral("%Date / %Time"), values), QStringLiteral("1.2.2030 10:11:12 / %Time"));
}

TEST(RenderTemplateOrder, EmptyValuesRemoveThePlaceholder)
{
    TemplateValues values = authorValues();
    values.name.clear();
    // Assigning a null QString still gives the optional a value, so "%Date" is replaced by
    // nothing. The time remains nullopt and "%Time" stays.
    values.date = QString();
    EXPECT_EQ(renderTemplate(QStringLiteral("[%Name][%Date][%Time]"), values), QStringLiteral("[][][%Time]"));
}

TEST(ReplaceFirst, ReplacesOnlyAnExactFirstOccurrence)
{
    QString text = QStringLiteral("ab AB ab");
    EXPECT_TRUE(replaceFirst(text, QStringLiteral("ab"), QStringLiteral("xyz")));
    EXPECT_EQ(text, QStringLiteral("xyz AB ab"));

    // Neither call may change the text: "Xyz" differs in case from "xyz", and an empty search
    // string counts as not found instead of matching at the start.
    EXPECT_FALSE(replaceFirst(text, QStringLiteral("Xyz"), QStringLiteral("-")));
    EXPECT_FALSE(replaceFirst(text, QString(), QStringLiteral("-")));
    EXPECT_EQ(text, QStringLiteral("xyz AB ab"));

    // The match may cover the whole text, and a null replacement simply deletes it.
    EXPECT_TRUE(replaceFirst(text, QStringLiteral("xyz AB ab"), QString()));
    EXPECT_TRUE(text.isEmpty());
}

TEST(FindFirst, FindsTheFirstCompleteOccurrence)
{
    // A failed partial match must not skip the start of a real one: in "%%%Name" the tries at 0
    // and 1 fail and the one at 2 succeeds, and in "%Nam %Name" the search has to go on to 5. An
    // empty search string gives -1, where QString::indexOf would give 0.
    const struct {
        const char *text;
        const char *what;
        qsizetype at;
    } cases[] = {
        {"%%%Name", "%Name", 2},     {"%Nam %Name", "%Name", 5}, {"x %Na", "%Name", -1},
        {"%Name", "%Name", 0},       {"a%Name%Name", "%Name", 1}, {"", "%Name", -1},
        {"%Name", "", -1},           {"%", "%Name", -1},          {"ab\nab", "b\na", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(findFirst(QString::fromLatin1(c.text), QString::fromLatin1(c.what)), c.at) << c.text << " / " << c.what;
}

struct SwitchCase {
    QString value;
    bool fills;
};

class TemplateSwitches : public ::testing::TestWithParam<SwitchCase> {};

// Each value is tried as the date switch with the time switch at "0", and then the other way
// round, so a mix-up of the two would show.
TEST_P(TemplateSwitches, DateAndTimeOnlyForExactlyOne)
{
    const SwitchCase &c = GetParam();
    const QString d = QStringLiteral("D");
    const QString t = QStringLiteral("T");
    const TemplateValues date = templateValues({{}, {}, {}, c.value, QStringLiteral("0")}, d, t);
    // A switch that is off has to give nullopt and not an empty string, or renderTemplate would
    // delete the placeholder instead of leaving it.
    EXPECT_EQ(date.date, c.fills ? std::optional(d) : std::nullopt);
    EXPECT_EQ(date.time, std::nullopt);

    const TemplateValues time = templateValues({{}, {}, {}, QStringLiteral("0"), c.value}, d, t);
    EXPECT_EQ(time.time, c.fills ? std::optional(t) : std::nullopt);
    EXPECT_EQ(time.date, std::nullopt);
}

// The value is compared as text, not as a number or a truth word: "01" and "true" both leave the
// switch off, and so does a null string.
INSTANTIATE_TEST_SUITE_P(Values, TemplateSwitches,
                         ::testing::Values(SwitchCase{QStringLiteral("1"), true},
                                           SwitchCase{QStringLiteral("yes"), false},
                                           SwitchCase{QStringLiteral("true"), false},
                                           SwitchCase{QStringLiteral("2"), false},
                                           SwitchCase{QStringLiteral("01"), false},
                                           SwitchCase{QString(), false}),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(TemplateValuesFromSettings, EmptyAuthorSettingsFallBack)
{
    // Each of the three author settings has its own fallback, used when the setting is empty. The
    // second half of the test shows that set values pass through unchanged.
    const TemplateValues empty = templateValues({}, {}, {});
    EXPECT_EQ(empty.name, QStringLiteral("Author"));
    EXPECT_EQ(empty.eMail, QStringLiteral("author@example.org"));
    EXPECT_EQ(empty.webSite, QStringLiteral("www.example.org"));

    const TemplateValues set = templateValues(
        {QStringLiteral("Ann"), QStringLiteral("a@b.test"), QStringLiteral("b.test"), {}, {}}, {}, {});
    EXPECT_EQ(set.name, QStringLiteral("Ann"));
    EXPECT_EQ(set.eMail, QStringLiteral("a@b.test"));
    EXPECT_EQ(set.webSite, QStringLiteral("b.test"));
}

} // namespace
