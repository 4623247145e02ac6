/*
 * Turns the settings file into sections for the picker and those sections into an index.
 * readPickerCatalogue() checks and reads the file, then hashes the bytes of each development
 * type's section and reuses the known section when the hash agrees, parsing it otherwise.
 * indexInListOrder() sorts the names afterwards and joins them with their sections, a separate
 * step because it is bound to the GUI thread.
 */
#include "picker/PickerReading.h"

#include "catalogue/CatalogueReading.h"
#include "core/text/AtomicFileReplace.h"
#include "core/text/Characters.h"
#include "core/ini/IniDocument.h"
#include "core/ini/IniLine.h"
#include "core/ini/SettingsFileProblem.h"
#include "core/text/TextFile.h"

#include <QHashFunctions>

namespace {

// The blank lines after a section's last line belong to no key: a section
// added after it leaves it as it was.
QByteArrayView withoutTrailingBlanks(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    // The cast to unsigned char keeps a byte such as 0xC3 at 0x00C3; from a signed char it would
    // widen to 0xFFC3.
    while (end > 0 && isIniBlank(char16_t(static_cast<unsigned char>(bytes[end - 1]))))
        --end;
    return bytes.first(end);
}

} // namespace

PickerRead readPickerCatalogue(const QString &file, const PickerSections &known)
{
    PickerRead read;
    read.file = file;
    // A file that cannot be read would otherwise read as a catalogue
    // without entries.
    if (const SettingsFileProblem problem = settingsFileProblem(file); problem != SettingsFileProblem::None) {
        read.problem = catalogueReadProblemText(file, problem);
        return read;
    }
    std::optional<FileContent> content = readWholeFile(resolveLink(localFileName(file)));
    // The file passed the check above but could still not be read; this is reported as a lack of
    // permission.
    if (!content) {
        read.problem = catalogueReadProblemText(file, SettingsFileProblem::NoPermission);
        return read;
    }
    read.stamp = content->stamp;
    read.racy = content->racy;
    const IniDocument doc(std::move(content->bytes));
    read.devTypes = storedDevTypes(doc);
    // The same bytes read in another encoding are other text.
    const size_t seed = size_t(doc.encoding());
    for (const QString &devType : std::as_const(read.devTypes)) {
        const QString section = foldIniName(devType);
        // Names that fold to the same text share one section, so the second neither reads it again
        // nor raises sectionsRead.
        if (read.sections.contains(section))
            continue;
        const QByteArrayView bytes = withoutTrailingBlanks(doc.sectionBytes(section).value_or(QByteArrayView()));
        const quint64 hash = qHashBits(bytes.data(), size_t(bytes.size()), seed);
        // An unknown name gives a null pointer, which the next test treats like a changed section.
        const std::shared_ptr<const PickerSection> before = known.value(section);
        if (before && before->bytesHash() == hash) {
            read.sections.insert(section, before);
            continue;
        }
        read.sections.insert(section, std::make_shared<const PickerSection>(sectionEntries(doc, devType), hash));
        ++read.sectionsRead;
    }
    return read;
}

PickerIndex indexInListOrder(const PickerRead &read)
{
    QStringList names = read.devTypes;
    // Sorts a copy: read.devTypes keeps the stored order, which the indexer compares with that of
    // the next read.
    sortInListOrder(names);
    std::vector<PickerListed> listed;
    listed.reserve(std::size_t(names.size()));
    for (const QString &name : std::as_const(names))
        listed.push_back({name, pickerFolded(name), read.sections.value(foldIniName(name))});
    return PickerIndex(std::move(listed));
}
