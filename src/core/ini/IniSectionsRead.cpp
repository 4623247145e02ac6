#include "core/ini/IniSectionsRead.h"

#include "core/text/Encoding.h"
#include "core/ini/IniLine.h"

#include <cstring>
#include <vector>

namespace {

QString foldedIn(QByteArrayView name, TextEncoding encoding)
{
    return foldIniCase(encoding == TextEncoding::Utf8 ? decodeUtf8(name) : decodeWindows1252(name));
}

// Takes the file's lines a run at a time and keeps the bytes of each section
// that may be one asked for. Which sections those are, and which of
// duplicates counts, depends on how names decode, and the encoding is known
// only at the end: a name outside ASCII is kept when either encoding makes
// it one asked for, and the choice is made at the end.
class SectionFilter {
public:
    explicit SectionFilter(const QSet<QString> &wanted) : m_wanted(wanted) {}

    void takePiece(QByteArrayView piece)
    {
        // Runs end after a line feed, which no UTF-8 sequence holds, so a
        // run's lines and characters are whole. The line that the last piece
        // began is taken on its own; the piece's whole lines as they stand.
        if (!m_pending.isEmpty()) {
            const void *feed = std::memchr(piece.data(), '\n', size_t(piece.size()));
            if (!feed) {
                m_pending.append(piece);
                return;
            }
            const qsizetype lineEnd = static_cast<const char *>(feed) - piece.data() + 1;
            m_pending.append(piece.first(lineEnd));
            takeRun(m_pending);
            m_pending.resize(0);
            piece = piece.sliced(lineEnd);
        }
        const void *lastFeed = memrchr(piece.data(), '\n', size_t(piece.size()));
        const qsizetype runSize = lastFeed ? static_cast<const char *>(lastFeed) - piece.data() + 1 : 0;
        if (runSize > 0)
            takeRun(piece.first(runSize));
        m_pending.append(piece.sliced(runSize));
    }

    void finish()
    {
        if (!m_pending.isEmpty())
            takeRun(m_pending);
        m_pending.clear();
    }

    // The file must be read whole: UTF-16, or NUL bytes outside ASCII text.
    bool needsWholeFile() const { return m_utf16 || (!m_ascii && m_nul); }

    IniDocument document() const
    {
        const TextEncoding encoding = m_ascii || m_utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        QSet<QString> seen;
        QByteArray bytes;
        for (const Header &header : m_headers) {
            const QString name = header.folded.isNull() ? foldedIn(header.name, encoding) : header.folded;
            if (seen.contains(name))
                continue;  // a later duplicate is never read
            seen.insert(name);
            if (m_wanted.contains(name))
                bytes.append(m_kept.constData() + header.keptAt, header.keptSize);
        }
        return IniDocument::ofSections(std::move(bytes), encoding, std::move(seen));
    }

private:
    // A header line's name: folded when in ASCII, which folds the same in
    // either encoding; else its bytes, folded once the encoding is known.
    struct Header {
        QString folded;
        QByteArray name;
        qsizetype keptAt = -1;  // where its section's bytes are in m_kept, when kept
        qsizetype keptSize = 0;
    };

    Header headerNamed(QByteArrayView name) const
    {
        Header header;
        bool wanted = false;
        if (!hasNonAscii(name)) {
            header.folded = foldedIn(name, TextEncoding::Utf8);
            wanted = m_wanted.contains(header.folded);
        } else {
            header.name = name.toByteArray();
            wanted = m_wanted.contains(foldedIn(name, TextEncoding::Utf8))
                || m_wanted.contains(foldedIn(name, TextEncoding::Windows1252));
        }
        if (wanted)
            header.keptAt = m_kept.size();
        return header;
    }

    void keep(const char *data, qsizetype size)
    {
        if (m_headers.empty() || m_headers.back().keptAt < 0)
            return;
        m_kept.append(data, size);
        m_headers.back().keptSize += size;
    }

    void takeRun(QByteArrayView run)
    {
        const bool first = m_runs++ == 0;
        if (first && utf16BomOrder(run))
            m_utf16 = true;
        if (!isAsciiWithoutNul(run)) {
            m_ascii = false;
            m_nul = m_nul || run.contains('\0');
            m_utf8 = m_utf8 && isValidUtf8(run);
        }
        const char *data = run.data();
        const qsizetype textStart = first && startsWithUtf8Bom(run) ? 3 : 0;
        qsizetype sectionFrom = 0;  // where the bytes of the section the run is in start
        forEachIniHeader(data, textStart, run.size(), [&](qsizetype begin, qsizetype, const IniLine &line) {
            keep(data + sectionFrom, begin - sectionFrom);
            sectionFrom = begin;
            m_headers.push_back(headerNamed(QByteArrayView(data + line.nameBegin, line.nameEnd - line.nameBegin)));
        });
        keep(data + sectionFrom, run.size() - sectionFrom);
    }

    const QSet<QString> &m_wanted;
    QByteArray m_pending;  // the bytes after the last whole line
    QByteArray m_kept;
    std::vector<Header> m_headers;
    int m_runs = 0;
    bool m_utf16 = false;
    bool m_ascii = true;
    bool m_utf8 = true;
    bool m_nul = false;
};

} // namespace

std::optional<SectionsOfFile> readSectionsOfFile(const QByteArray &path, const QSet<QString> &wanted,
                                                 qsizetype pieceSize)
{
    SectionFilter filter(wanted);
    std::optional<FileContent> read =
        readFileInPieces(path, pieceSize, [&filter](QByteArrayView piece) { filter.takePiece(piece); });
    if (!read)
        return std::nullopt;
    filter.finish();
    if (filter.needsWholeFile()) {
        read = readWholeFile(path);
        if (!read)
            return std::nullopt;
        return SectionsOfFile{IniDocument(std::move(read->bytes)), read->stamp, read->racy};
    }
    return SectionsOfFile{filter.document(), read->stamp, read->racy};
}
