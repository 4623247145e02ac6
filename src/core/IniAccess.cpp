#include "IniAccess.h"

#include "Characters.h"
#include "IniFile.h"

namespace {

// The profile functions read a value into a buffer of 2048 characters.
constexpr qsizetype MaxValueLength = 2047;

} // namespace

QString ReadIniStr(const QString &file, const QString &section, const QString &key, const QString &def)
{
    const std::optional<QString> value = IniStore::read(file, section, key);
    if (!value || value->isEmpty())
        return def;
    if (value->size() <= MaxValueLength)
        return *value;  // no more characters than code units
    return firstCharacters(*value, MaxValueLength);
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
