#pragma once

// One settings file held in memory: its bytes and an index of its sections
// and keys, kept as byte offsets into the bytes. Loading finds only the
// section headers; a section's keys are read on its first use, so a large
// file costs little more to open than a small one. Edits are planned against
// the bytes first and applied to the index only once the file on disk has
// been replaced, so a refused write leaves the index as it was.

#include "core/text/Encoding.h"
#include "core/text/TextFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// Section and key names match trimmed of blanks and without regard to case.
QString foldIniName(QStringView name);
// The name without regard to case, as it stands.
QString foldIniCase(QStringView name);

struct IniEdit {
    enum class Kind {
        Refused,        // the name or value cannot be stored in an INI line
        Unchanged,      // the file already says so: nothing to write
        ReplaceLine,    // an existing key's line takes a new text
        InsertKey,      // a new key line in an existing section
        RemoveLine,     // a key line of a section is gone
        AppendSection,  // a new section with its first key at the end
        Reindex,        // anything else: the sections are found again in the bytes
    };
    Kind kind = Kind::Refused;
    QByteArray bytes;  // the whole new file, as the document holds it
    QByteArray fileBytes;  // the same, as it goes to disk
    TextEncoding encoding = TextEncoding::Utf8;
    QString section;  // folded names of the key written or removed
    QString key;
    qsizetype shiftFrom = 0;  // offsets from here on move by delta
    qsizetype delta = 0;
    qsizetype headerBegin = 0;  // AppendSection: the new header line
    qsizetype headerEnd = 0;
    qsizetype lineBegin = 0;  // the new or removed key line, without its line break
    qsizetype lineEnd = 0;
};

// One write (a value) or delete (none) of a key.
struct IniKeyEdit {
    QString key;
    std::optional<QString> value;
};

class IniDocument {
public:
    // An empty new file: UTF-8 with CR LF line breaks.
    IniDocument();
    // A file as it is on disk. UTF-16 with a byte order mark (what Windows
    // editors call "Unicode") is held as UTF-8 and written back as it came.
    explicit IniDocument(QByteArray fileBytes);
    // Some sections of a file, as readSectionsOfFile reads them: their bytes,
    // header lines included, read in the whole file's encoding, and the folded
    // names of all the file's sections. Reading a section of the file that
    // is not among these throws std::logic_error, as the program asked for a
    // section it did not read; nothing can be written to such a document.
    static IniDocument ofSections(QByteArray sectionBytes, TextEncoding encoding, QSet<QString> fileSections);
    bool isPartial() const { return m_partial; }

    // The file as the document holds it: UTF-8 or Windows-1252.
    const QByteArray &bytes() const { return m_bytes; }
    // The file as it is on disk.
    QByteArray fileBytes() const;
    TextEncoding encoding() const { return m_encoding; }
    // False for a file holding NUL bytes: not a text file, so nothing is read
    // from it and nothing written to it.
    bool isText() const { return m_nulAt < 0; }
    // Where in the file on disk its first NUL byte is (of a UTF-16 file, its
    // first NUL character); nothing for a text file.
    std::optional<qsizetype> nulByteOffset() const;

    // The whole stored value, quotes removed; nothing when the key is missing.
    std::optional<QString> value(const QString &foldedSection, const QString &foldedKey) const;

    IniEdit planWrite(const QString &section, const QString &key, const QString &value) const;
    IniEdit planDeleteKey(const QString &section, const QString &key) const;
    IniEdit planEraseSection(const QString &section) const;
    // The edits of one section, made in order, as one edit of the file;
    // allAccepted tells whether every edit was taken. Nothing when the edits
    // must be made one by one (a Windows-1252 file, mixed line breaks).
    std::optional<IniEdit> planSectionEdits(const QString &section, const QList<IniKeyEdit> &edits,
                                            bool *allAccepted) const;

    // Takes the planned bytes as the new content and brings the index up to date.
    void apply(IniEdit &&edit);
    // Whether the edit's bytes keep the document but for what the edit asks
    // to change: no fewer bytes than the document less the section it edits
    // or erases.
    bool keptBy(const IniEdit &edit) const;

    // The folded names of the file's sections.
    QStringList sectionNames() const;

    // The section's bytes from its header line to the next header; nothing
    // when the file has no such section.
    std::optional<QByteArrayView> sectionBytes(const QString &foldedSection) const;
    // Every key line of the section in the order of the file, read in one
    // pass without building the section's index: the name as it stands
    // (trimmed, not folded) and the value as value() reads it, both as the
    // document's bytes; text() decodes them. For readers that take each key
    // of a large section once. Duplicates are all there.
    struct KeyLineView {
        QByteArrayView name;
        QByteArrayView value;
    };
    std::vector<KeyLineView> keyLines(const QString &foldedSection) const;
    QString text(QByteArrayView bytes) const;

    // Every key of every section with its value, as value() reads them,
    // by folded names. Reads every section.
    QMap<QString, QMap<QString, QString>> contents() const;

private:
    struct KeyLine {  // the line without its line break
        qsizetype begin;
        qsizetype end;
    };
    // The key lines of a section. Their offsets lie side by side, so that
    // moving them after an edit is one pass over an array.
    struct Keys {
        QHash<QString, qsizetype> index;  // folded name: place in lines of the first of duplicate keys
        QList<KeyLine> lines;             // in file order; a removed key's place holds {-1, -1}
        QSet<QString> duplicated;         // keys that have more than one line
        qsizetype lastKeyEnd = 0;         // end of the last key line, or of the header

        const KeyLine *find(const QString &name) const;
        void add(const QString &name, KeyLine line);
    };
    struct Section {
        qsizetype headerBegin = 0;
        qsizetype headerEnd = 0;
        qsizetype end = 0;  // where the next header line starts, or the end of the bytes
        // Read on first use, also by a const reader: the engine is used from
        // one thread at a time. Documents that share this index (copies not
        // changed since) hold the same bytes, so reading a section for one
        // of them is right for all of them.
        mutable std::optional<Keys> keys;
    };

    void indexSections();
    bool writable() const { return isText() && !m_partial; }
    // Throws when the section is one that a partial document left out.
    void checkRead(const QString &foldedSection) const;
    const Keys &keysOf(const Section &section) const;
    QString decode(qsizetype begin, qsizetype end) const;
    // The name in the bytes from begin to end as foldIniCase gives it.
    QString foldedName(qsizetype begin, qsizetype end) const;
    qsizetype nextLineStart(qsizetype end) const;
    QString keySpelling(const KeyLine &line) const;
    // The line that writes value to an existing key of a UTF-8 document, as
    // planWrite makes it; nothing when the write is refused.
    std::optional<QByteArray> utf8KeyLine(const QString &section, const QString &key, const QString &value,
                                          const KeyLine &existing) const;
    // Makes the run of edits from the one at from on that change only their
    // own existing lines, in one pass; returns where the run ended.
    qsizetype applyLineEdits(const QString &section, const QList<IniKeyEdit> &edits, qsizetype from);
    IniEdit planOnUtf8Copy(const QString &section, const QString &key, const QString *value, bool erase) const;
    bool finishEdit(IniEdit &edit) const;
    void shiftOffsets(qsizetype from, qsizetype delta);
    void removeKeyLine(const IniEdit &edit);

    QByteArray m_bytes;
    TextEncoding m_encoding = TextEncoding::Utf8;
    qsizetype m_nulAt = -1;  // offset of the first NUL in the file on disk
    std::optional<ByteOrder> m_utf16;  // the file is UTF-16 in this byte order
    qsizetype m_textStart = 0;  // after a UTF-8 byte order mark
    QByteArray m_lineBreak = QByteArrayLiteral("\r\n");  // the style of the file's first line break
    QHash<QString, Section> m_sections;  // the first of duplicate sections
    bool m_partial = false;
    QSet<QString> m_fileSections;  // of a partial document: all the file's sections
};
