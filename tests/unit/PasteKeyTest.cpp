#include "paste/PasteKey.h"

#include <gtest/gtest.h>

// The key sequences users write into the settings file's "PasteKeys"
// section, read as key strokes.

namespace {

TEST(PasteKey, TheDefaultIsShiftInsertAsAnExtendedKey)
{
    const PasteKeyStroke key = defaultPasteKey();
    EXPECT_EQ(key.virtualKey, 0x2D);
    EXPECT_EQ(key.shift, 1);
    EXPECT_TRUE(key.extended);
    EXPECT_EQ(key.name, QStringLiteral("Shift+Insert"));
}

TEST(PasteKey, ReadsTheSequencesUsersWrite)
{
    const struct {
        const char *text;
        quint16 virtualKey;
        quint8 shift;
        bool extended;
        const char *name;
    } cases[] = {
        {"Ctrl+V", 0x56, 4, false, "Ctrl+V"},
        {" ctrl+shift+v ", 0x56, 5, false, "Ctrl+Shift+V"},
        {"Shift+Insert", 0x2D, 1, true, "Shift+Insert"},
        {"Shift+Ins", 0x2D, 1, true, "Shift+Insert"},
        {"Alt+Y", 0x59, 2, false, "Alt+Y"},
        {"Ctrl+Y", 0x59, 4, false, "Ctrl+Y"},
        {"F2", 0x71, 0, false, "F2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PasteKeyStroke> key = pasteKeyFromText(QString::fromLatin1(c.text));
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->virtualKey, c.virtualKey);
        EXPECT_EQ(key->shift, c.shift);
        EXPECT_EQ(key->extended, c.extended);
        EXPECT_EQ(key->name, QString::fromLatin1(c.name));
    }
}

TEST(PasteKey, RefusesWhatNamesNoSingleKeyThatCanBeSent)
{
    for (const char *text : {"", "Ctrl", "Meta+V", "Ctrl+V, Ctrl+C", "Ctrl+Esc", "Paste key"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(pasteKeyFromText(QString::fromLatin1(text)).has_value());
    }
}

} // namespace
