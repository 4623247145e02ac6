#include "core/MessageFormat.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"
#include "core/Numbers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Every language file that ships beside the English one holds each of its
// captions and messages, and each message takes the same arguments.

namespace {

struct LanguageKey {
    QString section;
    QString key;
};

// The section and key of every key line of an INI file, in file order.
QList<LanguageKey> keysOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<LanguageKey> keys;
    QString section;
    for (const QString &rawLine : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
        else if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')) && line.contains(QLatin1Char('=')))
            keys.append({section, line.section(QLatin1Char('='), 0, 0).trimmed()});
    }
    return keys;
}

qsizetype placeholders(const QString &message)
{
    return QString(message).replace(QStringLiteral("%%"), QString()).count(QStringLiteral("%s"));
}

QStringList translations()
{
    const QDir data(sourcePath(QStringLiteral("data")));
    QStringList paths;
    for (const QString &name : data.entryList({QStringLiteral("quorvel_*.lng")}, QDir::Files, QDir::Name))
        paths << data.filePath(name);
    return paths;
}

const QString English = sourcePath(QStringLiteral("data/quorvel.lng"));

TEST(Translations, GermanShips)
{
    EXPECT_TRUE(translations().contains(sourcePath(QStringLiteral("data/quorvel_de.lng"))));
}

TEST(Translations, HoldEveryCaptionAndMessageOfTheEnglishFile)
{
    const QList<LanguageKey> keys = keysOf(English);
    ASSERT_GE(keys.size(), 40);
    for (const QString &translation : translations()) {
        for (const LanguageKey &entry : keys) {
            SCOPED_TRACE((QDir(translation).dirName() + QLatin1Char(' ') + entry.section + QLatin1Char('/') + entry.key).toStdString());
            const QString english = readIniString(English, entry.section, entry.key, QString());
            const QString translated = readIniString(translation, entry.section, entry.key, QString());
            ASSERT_FALSE(translated.isEmpty());
            if (entry.section == QLatin1String("Messages")) {
                EXPECT_EQ(placeholders(translated), placeholders(english)) << translated.toStdString();
                EXPECT_NO_THROW(formatMessage(translated, QStringLiteral("a"), QString(), leadingNumber(entry.key), translation));
            }
        }
    }
}

// The accelerator letter ("&") of a caption, lower case; empty when it has none.
QString acceleratorOf(const QString &caption)
{
    const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("&([^&])")).match(caption);
    return found.hasMatch() ? found.captured(1).toLower() : QString();
}

// The buttons of Global show on every page; the captions of a page must not
// share an accelerator letter with them or with each other, or Alt+letter
// reaches only one of them.
TEST(Translations, AcceleratorsOfAPageDiffer)
{
    QStringList files = translations();
    files.prepend(English);
    for (const QString &file : files) {
        QHash<QString, QStringList> keysByLetter;  // section and letter -> keys
        const QList<LanguageKey> keys = keysOf(file);
        QStringList pages;
        for (const LanguageKey &entry : keys) {
            if (entry.section != QLatin1String("Global") && entry.section != QLatin1String("Messages") && !pages.contains(entry.section))
                pages << entry.section;
        }
        for (const LanguageKey &entry : keys) {
            const QString letter = acceleratorOf(readIniString(file, entry.section, entry.key, QString()));
            if (letter.isEmpty() || entry.section == QLatin1String("Messages"))
                continue;
            const QStringList sections = entry.section == QLatin1String("Global") ? pages : QStringList{entry.section};
            for (const QString &section : sections)
                keysByLetter[section + QLatin1Char(' ') + letter] << entry.key;
        }
        for (auto it = keysByLetter.cbegin(); it != keysByLetter.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << file.toStdString() << " " << it.key().toStdString() << ": "
                                            << it.value().join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
