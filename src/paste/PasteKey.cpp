/*
 * Turns a key sequence written by the user into a chord to send and a name to show. pasteKeyFor
 * looks up the window class in the settings file and hands the entry to pasteKeyFromText, which
 * lets Qt parse it, turns down what cannot be sent and builds the name from the parsed sequence.
 * An entry that is turned down ends in defaultPasteKey, so pasteKeyFor has a stroke to return in
 * either case.
 */
#include "paste/PasteKey.h"

#include "core/ini/IniAccess.h"

#include <QKeySequence>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

// The keys a paste key may use besides letters, digits and F1 to F24.
constexpr Qt::Key NamedKeys[] = {
    Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End,
    Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Tab,  Qt::Key_Space,
};

bool canBeSent(Qt::Key key)
{
    // Qt numbers letters, digits and function keys in unbroken runs, so comparing with the ends is
    // enough.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)
        || (key >= Qt::Key_F1 && key <= Qt::Key_F24))
        return true;
    return std::find(std::begin(NamedKeys), std::end(NamedKeys), key) != std::end(NamedKeys);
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
    // The key stands last in portable text, so the anchor limits the change to it: "Shift+Ins"
    // becomes "Shift+Insert".
    static const QRegularExpression ins(QStringLiteral("\\bIns$"));
    static const QRegularExpression del(QStringLiteral("\\bDel$"));
    return sequence.toString(QKeySequence::PortableText)
        .replace(ins, QStringLiteral("Insert"))
        .replace(del, QStringLiteral("Delete"));
}

} // namespace

PasteKeyStroke defaultPasteKey()
{
    const KeyChord chord{Qt::Key_Insert, Qt::ShiftModifier};
    return {chord, readableName(QKeySequence(QKeyCombination(chord.modifiers, chord.key)))};
}

std::optional<PasteKeyStroke> pasteKeyFromText(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(qtKeyNames(text.trimmed()), QKeySequence::PortableText);
    // An empty text gives no chord and "Ctrl+K, Ctrl+V" gives two; a paste is one stroke.
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination combination = sequence[0];
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // Meta and the keypad flag are refused. No modifier at all passes, so "F5" is accepted.
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    if (!canBeSent(combination.key()))
        return std::nullopt;
    return PasteKeyStroke{{combination.key(), modifiers}, readableName(sequence)};
}

PasteKeyStroke pasteKeyFor(const QString &iniFileName, const QString &windowClass)
{
    if (windowClass.isEmpty() || iniFileName.isEmpty())
        return defaultPasteKey();
    const QString entry = readIniString(iniFileName, QString::fromLatin1(PasteKeysSection), windowClass, QString());
    return pasteKeyFromText(entry).value_or(defaultPasteKey());
}
