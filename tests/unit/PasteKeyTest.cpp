/*
 * Checks how the text of a paste key becomes one key with its modifiers and a name in a uniform
 * spelling. Outer blanks, letter case and the short form "Ins" do not change the result, and a
 * text that is not one usable key gives no value.
 */
#include "paste/PasteKey.h"

#include <gtest/gtest.h>

// The key sequences users write into the settings file's "PasteKeys"
// section, read as key chords.

namespace {

TEST(PasteKey, TheDefaultIsShiftInsert)
{
    const PasteKeyStroke key = defaultPasteKey();
    EXPECT_EQ(key.chord, (KeyChord{Qt::Key_Insert, Qt::ShiftModifier}));
    EXPECT_EQ(key.name, QStringLiteral("Shift+Insert"));
}

TEST(PasteKey, ReadsTheSequencesUsersWrite)
{
    const struct {
        const char *text;
        KeyChord chord;
        const char *name;
    } cases[] = {
        {"Ctrl+V", {Qt::Key_V, Qt::ControlModifier}, "Ctrl+V"},
        {" ctrl+shift+v ", {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier}, "Ctrl+Shift+V"},
        {"Shift+Insert", {Qt::Key_Insert, Qt::ShiftModifier}, "Shift+Insert"},
        {"Shift+Ins", {Qt::Key_Insert, Qt::ShiftModifier}, "Shift+Insert"},
        {"Alt+Y", {Qt::Key_Y, Qt::AltModifier}, "Alt+Y"},
        {"Ctrl+Y", {Qt::Key_Y, Qt::ControlModifier}, "Ctrl+Y"},
        {"F2", {Qt::Key_F2, {}}, "F2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PasteKeyStroke> key = pasteKeyFromText(QString::fromLatin1(c.text));
        // Must come before the uses of key below, which dereference the optional.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->chord, c.chord);
        EXPECT_EQ(key->name, QString::fromLatin1(c.name));
    }
}

TEST(PasteKey, RefusesWhatNamesNoSingleKeyThatCanBeSent)
{
    // "Ctrl" is a modifier without a key and "Ctrl+V, Ctrl+C" is two chords. A refused text gives
    // an empty optional, not the default key.
    for (const char *text : {"", "Ctrl", "Meta+V", "Ctrl+V, Ctrl+C", "Ctrl+Esc", "Paste key"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(pasteKeyFromText(QString::fromLatin1(text)).has_value());
    }
}

} // namespace
