#include "core/ini/IniAccess.h"

#include "core/text/Characters.h"
#include "core/ini/IniFile.h"

namespace {

// A value as the profile functions give it: the default for a missing or
// empty one, cut to the buffer.
QString shown(const std::optional<QString> &value, const QString &def)
{
    if (!value || value->isEmpty())
        return def;
    return shownIniValue(*value);
}

} // namespace

QString shownIniValue(const QString &value)
{
    if (value.size() <= MaxIniValueLength)
        return value;  // no more characters than code units
    return firstCharacters(value, MaxIniValueLength);
}

QString readIniString(const QString &file, const QString &section, const QString &key, const QString &def)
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

bool writeIniString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return IniStore::write(file, section, key, value);
}

bool deleteIniKey(const QString &file, const QString &section, const QString &key)
{
    return IniStore::deleteKey(file, section, key);
}

bool eraseIniSection(const QString &file, const QString &section)
{
    return IniStore::eraseSection(file, section);
}
