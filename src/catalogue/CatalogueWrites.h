#pragma once

#include "core/ini/IniAccess.h"
#include "core/ini/IniFile.h"

#include <QList>
#include <QString>

#include <optional>

// Collects the writes of one command. The key edits of one section in a row
// are made together, in one pass over the file instead of one per key.
class CatalogueWrites {
public:
    explicit CatalogueWrites(const QString &fileName) : m_fileName(fileName) {}

    void write(const QString &section, const QString &key, const QString &value) { edit(section, {key, value}); }
    void remove(const QString &section, const QString &key) { edit(section, {key, std::nullopt}); }
    void erase(const QString &section)
    {
        flush();
        m_accepted = eraseIniSection(m_fileName, section) && m_accepted;
    }
    // Whether every write was taken.
    bool finish()
    {
        flush();
        return m_accepted;
    }

private:
    void edit(const QString &section, IniKeyEdit keyEdit)
    {
        if (!m_edits.isEmpty() && section != m_section)
            flush();
        m_section = section;
        m_edits.append(std::move(keyEdit));
    }
    void flush()
    {
        if (m_edits.isEmpty())
            return;
        m_accepted = IniStore::editSection(m_fileName, m_section, m_edits) && m_accepted;
        m_edits.clear();
    }

    const QString &m_fileName;
    bool m_accepted = true;
    QString m_section;
    QList<IniKeyEdit> m_edits;
};
