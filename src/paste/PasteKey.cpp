#include "paste/PasteKey.h"

#include "core/ini/IniAccess.h"
#include "platform/Services.h"

#include <QKeySequence>
#include <QRegularExpression>

namespace {

// Virtual-key codes of the keys a paste key may use.
constexpr quint16 InsertKey = 0x2D;

struct NamedKey {
    Qt::Key key;
    quint16 virtualKey;
    bool extended;
};
constexpr NamedKey NamedKeys[] = {
    {Qt::Key_Insert, InsertKey, true}, {Qt::Key_Delete, 0x2E, true},  {Qt::Key_Home, 0x24, true},
    {Qt::Key_End, 0x23, true},         {Qt::Key_Return, 0x0D, false}, {Qt::Key_Enter, 0x0D, false},
    {Qt::Key_Tab, 0x09, false},        {Qt::Key_Space, 0x20, false},
};

std::optional<std::pair<quint16, bool>> virtualKeyOf(Qt::Key key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::pair<quint16, bool>(quint16('A' + (key - Qt::Key_A)), false);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return std::pair<quint16, bool>(quint16('0' + (key - Qt::Key_0)), false);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return std::pair<quint16, bool>(quint16(0x70 + (key - Qt::Key_F1)), false);
    for (const NamedKey &named : NamedKeys) {
        if (named.key == key)
            return std::pair<quint16, bool>(named.virtualKey, named.extended);
    }
    return std::nullopt;
}

// Qt reads and writes "Ins" and "Del"; people write "Insert" and "Delete"
// as well, and read them better.
QString qtKeyNames(QString text)
{
    static const QRegularExpression insert(QStringLiteral("\\bInsert\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression del(QStringLiteral("\\bDelete\\b"), QRegularExpression::CaseInsensitiveOption);
    return text.replace(insert, QStringLiteral("Ins")).replace(del, QStringLiteral("Del"));
}

QString readableName(const QKeySequence &sequence)
{
    static const QRegularExpression ins(QStringLiteral("\\bIns$"));
    static const QRegularExpression del(QStringLiteral("\\bDel$"));
    return sequence.toString(QKeySequence::PortableText)
        .replace(ins, QStringLiteral("Insert"))
        .replace(del, QStringLiteral("Delete"));
}

} // namespace

PasteKeyStroke defaultPasteKey()
{
    return {InsertKey, 1, true, readableName(QKeySequence(Qt::SHIFT | Qt::Key_Insert))};
}

std::optional<PasteKeyStroke> pasteKeyFromText(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(qtKeyNames(text.trimmed()), QKeySequence::PortableText);
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination combination = sequence[0];
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    const auto key = virtualKeyOf(combination.key());
    if (!key)
        return std::nullopt;
    quint8 shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::AltModifier)
        shift |= 2;
    if (modifiers & Qt::ControlModifier)
        shift |= 4;
    return PasteKeyStroke{key->first, shift, key->second, readableName(sequence)};
}

PasteKeyStroke pasteKeyFor(const QString &iniFileName, const QString &windowClass)
{
    if (windowClass.isEmpty() || iniFileName.isEmpty())
        return defaultPasteKey();
    const QString entry = readIniString(iniFileName, QString::fromLatin1(PasteKeysSection), windowClass, QString());
    return pasteKeyFromText(entry).value_or(defaultPasteKey());
}

PasteKeyStroke pasteKeyForWindow(const QString &iniFileName, WindowHandle window)
{
    return pasteKeyFor(iniFileName, desktop().windowClass(window));
}
