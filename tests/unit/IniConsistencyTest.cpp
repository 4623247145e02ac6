/*
 * Applies a long row of random writes, deletions and erasures to one settings file and, after
 * each, compares every section and key read through the access functions with a new IniDocument
 * made from the bytes on disk. A difference means that the state kept between calls has drifted
 * from the file.
 */
#include "core/ini/IniDocument.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

const QString Ini = QStringLiteral("settings.ini");

// "A" and "a" are one name once folded, as are "K" and "k" below; "New" is in none of the starting
// files.
const QStringList Sections = {QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B"),
                              QStringLiteral("Größe"), QStringLiteral("New")};
const QStringList Keys = {QStringLiteral("K"), QStringLiteral("k"), QStringLiteral("L"), QStringLiteral("Long"),
                          QStringLiteral("Zoë")};
const QStringList Values = {QStringLiteral("1"), QStringLiteral("two words"), QString(300, QLatin1Char('x')),
                            QStringLiteral(" padded "), QStringLiteral("Ärger"), QStringLiteral("東京"), QString()};

} // namespace

// The parse that is kept up to date after each write answers exactly as a
// fresh parse of the bytes on disk does.
TEST(IniConsistency, TheKeptParseMatchesAFreshOne)
{
    // The first start repeats a key and a section, the second has a Windows-1252 byte, a line
    // without "=" and no closing line break, and the empty one stands for no file at all.
    for (const QByteArray &start : {QByteArray("top=1\r\n[A]\r\nK=1\r\nK=dup\r\n; c\r\n[B]\r\nL=2\r\n[a]\r\nK=3\r\n"),
                                    QByteArray("[A]\nK=caf\xE9\n\n[B]\nx\nL=2"), QByteArray()}) {
        TestFolder folder;
        if (!start.isEmpty())
            folder.write(Ini, start);
        // The fixed seed repeats the same steps on each run, so the step number in a failure can
        // be reached again.
        std::mt19937 random(7);
        const auto pick = [&random](const QStringList &list) {
            return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
        };
        for (int step = 0; step < 60; ++step) {
            // Of the ten numbers, 0 erases, 1 and 2 delete and 3 to 9 write, so the file tends to
            // fill up. Erasing or deleting something that is not there has to succeed too.
            const int operation = std::uniform_int_distribution<int>(0, 9)(random);
            const QString section = pick(Sections);
            const QString key = pick(Keys);
            if (operation == 0)
                ASSERT_TRUE(eraseIniSection(Ini, section));
            else if (operation <= 2)
                ASSERT_TRUE(deleteIniKey(Ini, section, key));
            else
                ASSERT_TRUE(writeIniString(Ini, section, key, pick(Values)));

            const IniDocument fresh(QFile::exists(Ini) ? folder.read(Ini) : QByteArray());
            for (const QString &s : Sections) {
                for (const QString &k : Keys) {
                    // The document wants folded names, while readIniString takes them as written.
                    // A missing key gives an empty string on both sides.
                    const QString expected = fresh.value(foldIniName(s), foldIniName(k)).value_or(QString());
                    ASSERT_EQ(readIniString(Ini, s, k, QString()), expected.left(2047))
                        << "step " << step << " [" << s.toStdString() << "] " << k.toStdString();
                }
            }
        }
    }
}
