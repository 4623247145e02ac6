#include "core/ini/IniDocument.h"

#include <algorithm>
#include <cstring>

// Many edits of one section as one edit of the file. Each edit is planned on
// a document of the section's own lines, exactly as on the whole file (a
// section's edits never reach beyond its lines), and the edited section is
// put back in its place: the file ends up as the edits made one by one leave
// it, at the cost of one pass over the file instead of one per edit.

std::optional<IniEdit> IniDocument::planSectionEdits(const QString &section, const QList<IniKeyEdit> &edits,
                                                     bool *allAccepted) const
{
    // A file in Windows-1252 or UTF-16, whose encoding an edit may change as
    // a whole, is edited key by key.
    if (!writable() || m_encoding != TextEncoding::Utf8 || m_utf16)
        return std::nullopt;

    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    const auto found = m_sections.constFind(foldIniName(section));
    // A new section goes at the end, after a line break the file may lack.
    const bool isNew = found == m_sections.constEnd();
    const qsizetype sectionBegin = isNew ? size : found->headerBegin;
    const qsizetype sectionEnd = isNew ? size : found->end;

    IniDocument part(m_bytes.mid(sectionBegin, sectionEnd - sectionBegin));
    // Its line breaks must be written as the file's are.
    if (part.m_lineBreak != m_lineBreak && (part.m_bytes.contains('\n') || part.m_bytes.contains('\r')))
        return std::nullopt;
    part.m_lineBreak = m_lineBreak;

    bool accepted = true;
    for (qsizetype i = 0; i < edits.size();) {
        const qsizetype afterRun = part.applyLineEdits(section, edits, i);
        if (afterRun > i) {
            i = afterRun;
            continue;
        }
        const IniKeyEdit &keyEdit = edits[i++];
        IniEdit edit = keyEdit.value ? part.planWrite(section, keyEdit.key, *keyEdit.value)
                                     : part.planDeleteKey(section, keyEdit.key);
        if (edit.kind == IniEdit::Kind::Refused) {
            accepted = false;
            continue;
        }
        part.apply(std::move(edit));
    }
    *allAccepted = accepted;

    IniEdit whole;
    const QByteArray &edited = part.m_bytes;
    if (edited.size() == sectionEnd - sectionBegin
        && std::memcmp(edited.constData(), data + sectionBegin, size_t(edited.size())) == 0) {
        whole.kind = IniEdit::Kind::Unchanged;
        return whole;
    }
    whole.kind = IniEdit::Kind::Reindex;
    whole.section = foldIniName(section);
    const bool breakFirst = isNew && size > m_textStart && !m_bytes.endsWith('\n') && !m_bytes.endsWith('\r');
    whole.bytes.reserve(size - (sectionEnd - sectionBegin) + m_lineBreak.size() + edited.size());
    whole.bytes.append(data, sectionBegin);
    if (breakFirst)
        whole.bytes += m_lineBreak;
    whole.bytes.append(edited).append(data + sectionEnd, size - sectionEnd);
    if (!finishEdit(whole))
        return std::nullopt;
    return whole;
}

// Writes and deletes of keys that the section holds once each change only
// their own lines, so a run of them, each key at most once, is made in one
// pass over the bytes (renumbering a thousand keys would otherwise copy the
// section a thousand times). Called on a UTF-8 document of the section's
// own lines; the edits from the first one that is not such an edit are left
// to be made one by one. Returns where the run ended.
qsizetype IniDocument::applyLineEdits(const QString &section, const QList<IniKeyEdit> &edits, qsizetype from)
{
    const auto found = m_sections.constFind(foldIniName(section));
    if (found == m_sections.constEnd())
        return from;
    const Keys &keys = keysOf(*found);
    struct LineChange {
        qsizetype begin;
        qsizetype end;
        QByteArray line;  // empty: the line goes with its line break
    };
    std::vector<LineChange> changes;
    QSet<QString> edited;
    qsizetype next = from;
    for (; next < edits.size(); ++next) {
        const IniKeyEdit &keyEdit = edits[next];
        const QString key = foldIniName(keyEdit.key);
        const KeyLine *line = keys.find(key);
        if (!line || keys.duplicated.contains(key) || edited.contains(key))
            break;
        if (!keyEdit.value) {
            changes.push_back({line->begin, nextLineStart(line->end), {}});
        } else {
            std::optional<QByteArray> text = utf8KeyLine(section, keyEdit.key, *keyEdit.value, *line);
            if (!text)
                break;
            if (value(found.key(), key) != *keyEdit.value)
                changes.push_back({line->begin, line->end, std::move(*text)});
        }
        edited.insert(key);
    }
    if (changes.empty())
        return next;

    std::sort(changes.begin(), changes.end(), [](const LineChange &a, const LineChange &b) { return a.begin < b.begin; });
    QByteArray bytes;
    bytes.reserve(m_bytes.size() + 64);
    qsizetype copied = 0;
    for (const LineChange &change : changes) {
        bytes.append(m_bytes.constData() + copied, change.begin - copied);
        bytes.append(change.line);
        copied = change.end;
    }
    bytes.append(m_bytes.constData() + copied, m_bytes.size() - copied);
    // The document keeps the line break style it was given.
    const QByteArray lineBreak = m_lineBreak;
    m_bytes = std::move(bytes);
    indexSections();
    m_lineBreak = lineBreak;
    return next;
}
