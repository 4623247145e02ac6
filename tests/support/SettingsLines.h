#pragma once

// The key lines of one section of a settings file, to compare a section with
// what it should hold whatever the order of its keys.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>

inline QStringList sorted(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The non-empty lines under the section's header (its name matched without
// regard to case, as the settings engine matches it), sorted.
inline QStringList sectionLines(const QByteArray &bytes, const QString &section)
{
    QStringList lines;
    bool inside = false;
    for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (line.startsWith(QLatin1Char('['))) {
            const QString name = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
            inside = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inside && !line.isEmpty())
            lines.append(line);
    }
    return sorted(lines);
}

// Whether the file holds a header of that section, in any letter case.
inline bool hasSection(const QByteArray &bytes, const QString &section)
{
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (line.remove(QLatin1Char('\r')).compare(header, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
