#include "core/IniAccess.h"

#include "core/Characters.h"
#include "core/IniFile.h"

namespace {

// The profile functions read a value into a buffer of 2048 characters.
constexpr qsizetype MaxValueLength = 2047;

// A value as the profile functions give it: the default for a missing or
// empty one, cut to the buffer.
QString shown(const std::optional<QString> &value, const QString &def)
{
    if (!value || value->isEmpty())
        return def;
    if (value->size() <= MaxValueLength)
        return *value;  // no more characters than code units
    return firstCharacters(*value, MaxValueLength);
}

} // namespace

QString ReadIniStr(const QString &file, const QString &section, const QString &key, const QString &def)
{
    return shown(IniStore::read(file, section, key), def);
}

QStringList readIniValues(const QString &file, const QString &section, const QStringList &keys)
{
    QStringList values;
    values.reserve(keys.size());
    for (const std::optional<QString> &value : IniStore::read(file, section, keys))
        values.append(shown(value, QString()));
    return values;
}

bool WriteIniStr(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return IniStore::write(file, section, key, value);
}

bool DeleteIniKey(const QString &file, const QString &section, const QString &key)
{
    return IniStore::deleteKey(file, section, key);
}

bool EraseIniSection(const QString &file, const QString &section)
{
    return IniStore::eraseSection(file, section);
}
