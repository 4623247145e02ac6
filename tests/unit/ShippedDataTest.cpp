/*
 * Reads the shipped language file and catalogue from the source tree with readIniString and holds
 * them to the rules below. An absent key comes back as the empty default, so a test for emptiness
 * finds missing and blank values alike. The catalogue tests follow its links: DevTypes numbers the
 * names, each name is a section with its own numbered entries, and each entry leads to a template
 * file on disk. The tests only read, so they need no order among themselves.
 */
#include "core/MessageFormat.h"
#include "support/TestFolder.h"
#include "core/Files.h"
#include "core/ini/IniAccess.h"
#include "core/Numbers.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Mistakes in the files that ship with Quorvel: a caption or message missing
// from the English language file, a message that cannot be formatted, a
// catalogue entry naming a template that is not there.

namespace {

const QString dataLng = sourcePath(QStringLiteral("data/quorvel.lng"));
const QString dataIni = sourcePath(QStringLiteral("data/quorvel.ini"));

struct CaptionSection {
    const char *name;
    QStringList keys;
};

TEST(ShippedLanguageFile, HoldsEveryCaption)
{
    // Written out by hand: a caption is checked only once its key stands here.
    const QList<CaptionSection> sections{
        {"Global", {"OK", "Help"}},
        {"Templates",
         {"Caption", "DevTypes", "DevTypeAdd", "DevTypeUpdate", "DevTypeCopy", "DevTypeDelete", "DevTypeStandard",
          "DevTypeComment", "TemplateType", "TemplateCopy", "WindowsList", "TemplateEdit", "TemplateToClipboard",
          "TemplateToActiveWindow", "TemplateAdd", "TemplateUpdate", "TemplateDelete", "IniFile", "IniEdit",
          "IniReload", "GridColumn1", "GridColumn2", "GridColumn3"}},
        {"Options",
         {"Caption", "Author", "Name", "EMail", "WebSite", "ReplaceAuthorInfo", "TemplateDir", "Various",
          "LanguageFile", "SaveOptions"}},
        {"Editor",
         {"Caption", "MemoFileLabel", "MemoNew", "MemoOpen", "MemoSave", "MemoSaveAs", "MemoPrint", "MemoPrintSetup",
          "MemoFindLabel", "MemoFind", "MemoReplace", "MemoModified"}},
    };
    ASSERT_TRUE(isExistingFile(dataLng));
    for (const CaptionSection &section : sections) {
        for (const QString &key : section.keys) {
            EXPECT_FALSE(readIniString(dataLng, QString::fromLatin1(section.name), key, QString()).isEmpty())
                << section.name << "/" << key.toStdString();
        }
    }
}

TEST(ShippedLanguageFile, HoldsEveryMessageAndEachFormats)
{
    // Numbers outside this list, such as 5, 6 and 14, are not looked at.
    for (const qint32 number : {2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19}) {
        SCOPED_TRACE(number);
        const QString text = readIniString(dataLng, QStringLiteral("Messages"), decimalText(number), QString());
        EXPECT_FALSE(text.isEmpty());
        EXPECT_NO_THROW(formatMessage(text, QStringLiteral("argument"), QString(), number, dataLng));
    }
    // Texts used as they stand: the backup extension and the default file name.
    EXPECT_EQ(readIniString(dataLng, QStringLiteral("Messages"), QStringLiteral("4"), QString()), QStringLiteral(".bak"));
    // An absent text would pass this line, but the loop above has already reported it, since 10 is
    // in its list.
    EXPECT_FALSE(readIniString(dataLng, QStringLiteral("Messages"), QStringLiteral("10"), QString()).contains('/'));
}

// The messages that report a file, window or name must show it.
TEST(ShippedLanguageFile, MessagesWithAnArgumentShowIt)
{
    // Of the numbers checked above, 4, 8, 9, 10 and 13 are left out, so those texts may do without
    // an argument.
    for (const qint32 number : {2, 3, 7, 11, 12, 15, 16, 17, 18, 19}) {
        const QString text = readIniString(dataLng, QStringLiteral("Messages"), decimalText(number), QString());
        // Only the plain form counts: %1$s or %20s would fail here.
        EXPECT_TRUE(text.contains(QStringLiteral("%s"))) << number;
    }
}

class ShippedCatalogue : public ::testing::Test {
protected:
    QString options(const char *key) const
    {
        return readIniString(dataIni, QStringLiteral("Options"), QString::fromLatin1(key), QString());
    }
    QString devTypes(const QString &key) const { return readIniString(dataIni, QStringLiteral("DevTypes"), key, QString()); }
    QStringList devTypeNames() const
    {
        QStringList names;
        // Rows run from 1 up to Number. A gap in the numbering gives an empty name, which
        // DevTypesAreListedOnceWithTheirEntries reports, while a row beyond Number is never seen.
        const qint32 count = leadingNumber(devTypes(QStringLiteral("Number")));
        for (qint32 k = 1; k <= count; ++k)
            names << devTypes(QStringLiteral("DevType") + decimalText(k));
        return names;
    }
};

TEST_F(ShippedCatalogue, OptionsAreSet)
{
    ASSERT_TRUE(isExistingFile(dataIni));
    // The value ends in a single backslash, doubled here for C++; the template test turns it into
    // a slash.
    EXPECT_EQ(options("TemplateDir"), QStringLiteral("Template\\"));
    EXPECT_EQ(options("LanguageFile"), QStringLiteral("quorvel.lng"));
    for (const char *key : {"Name", "EMail", "WebSite"})
        EXPECT_FALSE(options(key).isEmpty()) << key;
    EXPECT_EQ(options("Date"), QStringLiteral("1"));
    EXPECT_EQ(options("Time"), QStringLiteral("1"));
}

TEST_F(ShippedCatalogue, DevTypesAreListedOnceWithTheirEntries)
{
    const QStringList names = devTypeNames();
    ASSERT_GE(names.size(), 4);
    // A position in the list of names, counted from 1, so it may equal their number but not exceed
    // it.
    const qint32 standard = leadingNumber(devTypes(QStringLiteral("Standard")));
    EXPECT_GE(standard, 1);
    EXPECT_LE(standard, names.size());
    // The names met so far in lower case, so that Ada and ADA count as the same name.
    QStringList folded;
    for (const QString &name : names) {
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(name, name.trimmed());
        EXPECT_FALSE(folded.contains(name.toLower())) << name.toStdString();
        folded << name.toLower();
        EXPECT_GE(leadingNumber(readIniString(dataIni, name, QStringLiteral("Number"), QString())), 1) << name.toStdString();
        EXPECT_FALSE(readIniString(dataIni, name, QStringLiteral("Comment"), QString()).isEmpty()) << name.toStdString();
    }

    // AutoCopy names a listed development type and one of its rows.
    const QString autoCopy = options("AutoCopy");
    if (!autoCopy.isEmpty()) {
        // The split is at the first dot: C++.2 gives the name C++ and row 2. A name with a dot of
        // its own would be cut short and not be found in the list.
        const QString name = autoCopy.section(QLatin1Char('.'), 0, 0);
        ASSERT_TRUE(names.contains(name)) << autoCopy.toStdString();
        const qint32 row = leadingNumber(autoCopy.section(QLatin1Char('.'), 1));
        EXPECT_GE(row, 1);
        EXPECT_LE(row, leadingNumber(readIniString(dataIni, name, QStringLiteral("Number"), QString())));
    }
}

// Every entry names a template that ships, and each template holds each
// placeholder at most once: only the first one is filled in.
TEST_F(ShippedCatalogue, EveryTemplateShipsAndFillsItsPlaceholders)
{
    const QString folder = sourcePath(QStringLiteral("data/") + options("TemplateDir").replace('\\', '/'));
    int templates = 0;
    for (const QString &name : devTypeNames()) {
        const qint32 count = leadingNumber(readIniString(dataIni, name, QStringLiteral("Number"), QString()));
        for (qint32 r = 1; r <= count; ++r) {
            const QString entry = readIniString(dataIni, name, QStringLiteral("Template") + decimalText(r), QString());
            SCOPED_TRACE((name + QLatin1Char('/') + entry).toStdString());
            // An entry is a text, a hash and a path. A missing hash gives -1 and an empty text
            // gives 0, so both fail the next check, which ends the whole test at the first such
            // entry.
            const qsizetype hash = entry.indexOf(QLatin1Char('#'));
            ASSERT_GT(hash, 0);
            const QString path = folder + entry.mid(hash + 1);
            ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // The count is of plain substrings, so %Name inside a longer word such as %Names
            // counts too.
            for (const char *placeholder : {"%Name", "%EMail", "%WebSite", "%Date", "%Time"})
                EXPECT_LE(text.count(QLatin1String(placeholder)), 1) << placeholder;
            EXPECT_TRUE(text.contains(QStringLiteral("%Name")));
            ++templates;
        }
    }
    // Without a lower bound an empty catalogue would pass, as the loops above would check nothing.
    EXPECT_GE(templates, 6);
}

} // namespace
