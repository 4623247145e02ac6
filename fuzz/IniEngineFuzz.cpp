// The settings engine on a file and a run of edits, both from the fuzzer.
// After every edit: a written key reads back as written, every other key
// reads as before, a refused edit changes no byte, and the parse kept up to
// date agrees with a fresh parse of the same bytes. Sections are read on
// first use, so most of them stay unread through the edits; at the end every
// section of the kept parse is read and compared, key by key, with a fresh
// parse.
//
// Input: two bytes (little endian) for the length of the file, the file's
// bytes, then edits: an operation byte and three texts (section, key, value).

#include "FuzzInput.h"
#include "core/ini/IniDocument.h"

#include <QList>

#include <cstdlib>
#include <cstdio>

namespace {

struct Name {
    QString section;
    QString key;
};

QList<Name> namesToWatch(const QList<Name> &mentioned)
{
    QList<Name> names = mentioned;
    for (const char *section : {"S", "s", "A", ""})
        for (const char *key : {"K", "k", "", "L"})
            names.append({QString::fromLatin1(section), QString::fromLatin1(key)});
    return names;
}

std::optional<QString> valueOf(const IniDocument &doc, const Name &name)
{
    return doc.value(foldIniName(name.section), foldIniName(name.key));
}

[[noreturn]] void fail(const char *property, const Name &name)
{
    std::fprintf(stderr, "property broken: %s at [%s] %s\n", property, qPrintable(name.section), qPrintable(name.key));
    std::abort();
}

void expectSameParse(const IniDocument &kept, const QList<Name> &names)
{
    const IniDocument fresh(kept.fileBytes());
    if (fresh.fileBytes() != kept.fileBytes() || fresh.isText() != kept.isText())
        fail("a fresh parse of the bytes holds other bytes", Name{});
    for (const Name &name : names) {
        if (valueOf(fresh, name) != valueOf(kept, name))
            fail("the kept parse disagrees with a fresh one", name);
    }
}

void expectSameSections(const IniDocument &kept)
{
    if (kept.contents() != IniDocument(kept.fileBytes()).contents())
        fail("a section of the kept parse disagrees with a fresh one", Name{});
}

enum class Operation { Write, DeleteKey, EraseSection, EditSection };

// A section edit here writes the key as one edit of its section, the path
// of a section edited with many keys; it must give the same bytes as the
// write made alone.
IniEdit plan(const IniDocument &doc, Operation operation, const Name &name, const QString &value)
{
    switch (operation) {
    case Operation::Write:
        break;
    case Operation::DeleteKey:
        return doc.planDeleteKey(name.section, name.key);
    case Operation::EraseSection:
        return doc.planEraseSection(name.section);
    case Operation::EditSection: {
        bool accepted = false;
        std::optional<IniEdit> edit = doc.planSectionEdits(name.section, {{name.key, value}}, &accepted);
        if (!edit)
            break;  // a file edited key by key
        if (!accepted)
            edit->kind = IniEdit::Kind::Refused;
        const IniEdit alone = doc.planWrite(name.section, name.key, value);
        const auto changes = [](const IniEdit &e) {
            return e.kind != IniEdit::Kind::Refused && e.kind != IniEdit::Kind::Unchanged;
        };
        if ((edit->kind == IniEdit::Kind::Refused) != (alone.kind == IniEdit::Kind::Refused)
            || changes(*edit) != changes(alone) || (changes(alone) && edit->fileBytes != alone.fileBytes))
            fail("a section edit differs from the same write made alone", name);
        return std::move(*edit);
    }
    }
    return doc.planWrite(name.section, name.key, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const size_t fileLength = input.byte() | size_t(input.byte()) << 8;
    IniDocument doc(input.bytes(fileLength));

    struct Edit {
        Operation operation;
        Name name;
        QString value;
    };
    QList<Edit> edits;
    QList<Name> mentioned;
    while (!input.atEnd() && edits.size() < 16) {
        const auto operation = Operation(input.byte() % 4);
        Name name{input.text(), input.text()};
        edits.append({operation, name, input.text()});
        mentioned.append(name);
    }
    const QList<Name> names = namesToWatch(mentioned);
    expectSameParse(doc, names);

    for (const Edit &edit : edits) {
        QList<std::optional<QString>> before;
        for (const Name &name : names)
            before.append(valueOf(doc, name));
        const QByteArray bytesBefore = doc.fileBytes();

        IniEdit planned = plan(doc, edit.operation, edit.name, edit.value);
        const IniEdit::Kind kind = planned.kind;
        if (kind != IniEdit::Kind::Refused && kind != IniEdit::Kind::Unchanged
            && planned.fileBytes != IniDocument(planned.fileBytes).fileBytes())
            fail("the planned bytes do not survive a read", edit.name);
        doc.apply(std::move(planned));
        if ((kind == IniEdit::Kind::Refused || kind == IniEdit::Kind::Unchanged) && doc.fileBytes() != bytesBefore)
            fail("a refused or empty edit changed the bytes", edit.name);

        const QString section = foldIniName(edit.name.section);
        const QString key = foldIniName(edit.name.key);
        if (edit.operation != Operation::DeleteKey && edit.operation != Operation::EraseSection
            && kind != IniEdit::Kind::Refused
            && valueOf(doc, edit.name) != edit.value)
            fail("a written key does not read back as written", edit.name);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const bool sameSection = foldIniName(names[i].section) == section;
            const bool touched = edit.operation == Operation::EraseSection
                ? sameSection
                : sameSection && foldIniName(names[i].key) == key;
            if (!touched && valueOf(doc, names[i]) != before[i])
                fail("an edit changed another key", names[i]);
        }
        expectSameParse(doc, names);
    }
    expectSameSections(doc);
    return 0;
}
