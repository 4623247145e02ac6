#include "app/TemplateCommands.h"

#include "catalogue/CatalogueEntries.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/CatalogueReading.h"
#include "core/text/Characters.h"
#include "core/ini/IniFile.h"
#include "catalogue/Options.h"
#include "core/RegionalFormats.h"
#include "catalogue/TemplateFile.h"
#include "app/UserFolder.h"
#include "paste/PasteMessages.h"
#include "core/ini/SettingsFileProblem.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {

CommandOutput failure(int status, const QString &message)
{
    CommandOutput output;
    output.standardError = QStringLiteral("quorvel: %1\n").arg(message).toUtf8();
    output.exitStatus = status;
    return output;
}

// The settings file's full name in the current folder.
QString settingsFile()
{
    return QDir::current().filePath(SettingsFileName);
}

// Why the settings file cannot be used: missing, a folder, a FIFO, a link
// loop, too large, not to be read or no text; nothing when it can be.
std::optional<CommandOutput> unusableSettingsFile(const QString &ini)
{
    const SettingsFileProblem problem = settingsFileProblem(ini);
    if (problem == SettingsFileProblem::None)
        return std::nullopt;
    return failure(SettingsProblemExitStatus, QStringLiteral("the settings file \"%1\" %2 (in the folder \"%3\").")
                                                  .arg(SettingsFileName, describeSettingsFileProblem(problem),
                                                       QDir::currentPath()));
}

QByteArray cannotWriteOutput(const QString &reason)
{
    return QStringLiteral("quorvel: cannot write the output: %1.\n").arg(reason).toUtf8();
}

QString lookupProblem(EntryLookupProblem problem, const EntryName &name)
{
    switch (problem) {
    case EntryLookupProblem::UnknownDevType:
        return QStringLiteral("there is no development type \"%1\" (letter case counts).").arg(name.devType);
    case EntryLookupProblem::NoEntries:
        return QStringLiteral("the development type \"%1\" has no template entries.").arg(name.devType);
    case EntryLookupProblem::None:
        break;
    }
    return {};
}

// Why the text names no entry; empty when it names one.
QString entryNameProblem(const EntryName &name, const QString &asked)
{
    const QString hint = QStringLiteral("write the development type, \".\" and the row number, as in Letters.2.");
    if (name.devType.isEmpty())
        return QStringLiteral("\"%1\" names no entry: %2").arg(asked, hint);
    if (!name.rowIsNumber)
        return QStringLiteral("\"%1\" names no entry, as the row \"%2\" is no whole number: %3")
            .arg(asked, name.rowText, hint);
    return {};
}

// The output of --list, put together where appending costs least: a large
// catalogue lists a hundred thousand lines. Given a stream, it goes there in
// blocks as it is made, so that memory holds one block, not the whole list.
class ListOutput {
public:
    explicit ListOutput(std::FILE *stream, qsizetype expected)
        : m_stream(stream), m_bytes(stream ? BlockSize + BlockSize / 4 : expected, Qt::Uninitialized),
          m_data(m_bytes.data())
    {
    }

    void append(QByteArrayView bytes)
    {
        makeRoom(bytes.size());
        std::memcpy(m_data + m_size, bytes.data(), std::size_t(bytes.size()));
        m_size += bytes.size();
    }
    void append(char c)
    {
        makeRoom(1);
        m_data[m_size++] = c;
    }
    // Passes a full block on to the stream; false once the stream failed.
    bool endLine()
    {
        return !m_stream || m_size < BlockSize || writeOut();
    }
    // What was not passed on yet; empty when it all went to the stream.
    QByteArray take()
    {
        if (m_stream) {
            writeOut();
            return {};
        }
        m_bytes.truncate(m_size);
        return std::move(m_bytes);
    }
    // Why the stream failed; empty while it did not.
    const QString &problem() const { return m_problem; }

private:
    static constexpr qsizetype BlockSize = 64 * 1024;

    void makeRoom(qsizetype more)
    {
        if (m_size + more <= m_bytes.size())
            return;
        m_bytes.resize(std::max(2 * m_bytes.size(), m_size + more));
        m_data = m_bytes.data();
    }
    bool writeOut()
    {
        if (!m_problem.isEmpty())
            return false;
        const char *next = m_bytes.constData();
        qsizetype left = m_size;
        m_size = 0;
        while (left > 0) {
            const ssize_t written = ::write(fileno(m_stream), next, std::size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                m_problem = QString::fromLocal8Bit(std::strerror(errno));
                return false;
            }
            next += written;
            left -= written;
        }
        return true;
    }

    std::FILE *m_stream;
    QByteArray m_bytes;
    char *m_data;  // of m_bytes, which this object alone holds
    qsizetype m_size = 0;
    QString m_problem;
};

// Appends an entry's type and file as --list writes them, from its value as
// the document holds it: as it stands where that is what reading gives and
// holds no character to escape.
void appendEntryFields(ListOutput &out, const IniDocument &doc, QByteArrayView value)
{
    const std::optional<EntryBytes> stored = entryBytesAsStored(doc, value);
    if (stored && !value.contains('\\') && !value.contains('\t')) {
        out.append(stored->type);
        out.append('\t');
        out.append(stored->file);
        return;
    }
    const TemplateEntry entry = entryOfBytes(doc, value);
    out.append(listField(entry.type).toUtf8());
    out.append('\t');
    out.append(listField(entry.file).toUtf8());
}

// The text with each of the markers %1 to %3 replaced by its word, in one
// pass, so that a word that holds a marker stays as it is.
QString withWords(const char *text, const std::array<QString, 3> &words)
{
    const QString format = QString::fromUtf8(text);
    QString result;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const int number = i + 1 < format.size() && format[i] == QLatin1Char('%') ? format[i + 1].digitValue() : -1;
        if (number >= 1 && number <= int(words.size())) {
            result += words[std::size_t(number - 1)];
            ++i;
        } else {
            result += format[i];
        }
    }
    return result;
}

} // namespace

CommandOutput printEntry(const QString &entryName)
{
    const QString ini = settingsFile();
    const EntryName name = parseEntryName(entryName);
    // The entry needs the options, the list and its own section: a large
    // catalogue is read in pieces that keep only those, also by the look
    // at the file for its problems.
    const IniSectionsOnly sectionsOnly(QStringList{QStringLiteral("Options")} + sectionsOfDevType(name.devType));
    if (const auto problem = unusableSettingsFile(ini))
        return *problem;
    if (const QString problem = entryNameProblem(name, entryName); !problem.isEmpty())
        return failure(EntryProblemExitStatus, problem);
    const EntryLookup lookup = lookUpEntry(CatalogueStore(ini), name);
    if (lookup.problem != EntryLookupProblem::None)
        return failure(EntryProblemExitStatus, lookupProblem(lookup.problem, name));

    const CatalogueEntry &entry = lookup.entry;
    const LoadedSettings loaded{ini, {}, readOptions(ini).templateDir};
    const EntryText rendered = renderEntry(loaded, entry.file, regionalShortDate(), regionalLongTime());
    if (rendered.ok()) {
        CommandOutput output;
        output.standardOutput = rendered.text.toUtf8();
        return output;
    }
    if (const char *said = entryProblemMessages(rendered.problem).commandLine)
        return failure(EntryProblemExitStatus, withWords(said, {rendered.path, entry.devType, QString::number(entry.row)}));
    return failure(EntryProblemExitStatus, rendered.error);
}

CommandOutput listEntries(std::FILE *stream)
{
    const QString ini = settingsFile();
    if (const auto problem = unusableSettingsFile(ini))
        return *problem;
    std::optional<ListOutput> out;
    IniStore::readDocument(ini, [&](const IniDocument &doc) {
        out.emplace(stream, doc.bytes().size() * 5 / 4);
        QStringList devTypes = storedDevTypes(doc);
        sortInListOrder(devTypes);
        for (const QString &devType : std::as_const(devTypes)) {
            const QByteArray name = listField(devType).toUtf8();
            const std::vector<QByteArrayView> values = storedEntryBytes(doc, devType);
            for (std::size_t k = 0; k < values.size(); ++k) {
                out->append(name);
                out->append('\t');
                char row[16];
                const std::to_chars_result written = std::to_chars(row, row + sizeof row, k + 1);
                out->append(QByteArrayView(row, written.ptr - row));
                out->append('\t');
                appendEntryFields(*out, doc, values[k]);
                out->append('\n');
                if (!out->endLine())
                    return;
            }
        }
    });
    CommandOutput output;
    output.standardOutput = out->take();
    if (!out->problem().isEmpty()) {
        output.standardError = cannotWriteOutput(out->problem());
        output.exitStatus = OutputProblemExitStatus;
    }
    return output;
}

QString listField(const QString &text)
{
    const auto special = [](QChar c) {
        return c == u'\\' || c == u'\t' || c == u'\n' || c == u'\r';
    };
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QString field;
    field.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            field += QLatin1String("\\\\");
            break;
        case u'\t':
            field += QLatin1String("\\t");
            break;
        case u'\n':
            field += QLatin1String("\\n");
            break;
        case u'\r':
            field += QLatin1String("\\r");
            break;
        default:
            field += c;
        }
    }
    return field;
}

int writeCommandOutput(const CommandOutput &output, std::FILE *out, std::FILE *err)
{
    int status = output.exitStatus;
    const QByteArray &text = output.standardOutput;
    const bool written = std::fwrite(text.constData(), 1, std::size_t(text.size()), out) == std::size_t(text.size())
        && std::fflush(out) == 0;
    QByteArray problems = output.standardError;
    if (!written) {
        problems += cannotWriteOutput(QString::fromLocal8Bit(std::strerror(errno)));
        if (status == 0)
            status = OutputProblemExitStatus;
    }
    std::fwrite(problems.constData(), 1, std::size_t(problems.size()), err);
    std::fflush(err);
    return status;
}

bool enterUserFolderQuietly(const QString &programFolder, CommandOutput &output)
{
    const QString problem = enterUserFolder(programFolder);
    if (!problem.isEmpty())
        output = failure(SettingsProblemExitStatus, problem);
    return problem.isEmpty();
}
