// A language file that is not there can neither be chosen on the Options
// page nor keep the program from starting while the English one is there.

#include "FrameFixture.h"
#include "language/Messages.h"

#include <QDir>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// The %1 takes the name exactly as it was typed, so "lang\missing.lng" has to come back with its
// backslash and not as a cleaned-up path.
const QString RefusedEnglish = QStringLiteral(
    "The language file '%1' was not found, or it cannot be read. The options are not stored: please enter the name "
    "of an existing language file.");

TEST_F(FrameTest, OptionsPageRefusesALanguageFileThatCannotBeRead)
{
    ASSERT_TRUE(start());
    // The folder carries a language file's name, so a check that only asks whether the path exists
    // would let it through. It has to count as unreadable.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder.lng")));
    const QByteArray before = folder.read(QStringLiteral("quorvel.ini"));
    for (const char *name : {"quorvel_xx.lng", "lang\\missing.lng", "folder.lng", "/nowhere/quorvel.lng"}) {
        SCOPED_TRACE(name);
        // The recorded boxes pile up over the rounds, and the size check below counts only this
        // round's.
        boxes.boxes.clear();
        // A harmless edit goes along with the bad file name. Were the fields stored one by one,
        // the new name would reach quorvel.ini and the comparison with the earlier bytes would
        // fail.
        ui(form).nameEdit()->setText(QStringLiteral("Ann Lee"));
        ui(form).languageFileEdit()->setText(QString::fromUtf8(name));

        ui(form).saveOptionsButton()->click();

        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Warning);
        EXPECT_EQ(boxes.boxes[0].text, RefusedEnglish.arg(QString::fromUtf8(name)));
        EXPECT_EQ(folder.read(QStringLiteral("quorvel.ini")), before) << "nothing is stored";
    }
}

TEST_F(FrameTest, OptionsPageStoresALanguageFileThatIsThere)
{
    ASSERT_TRUE(start());
    // Written with "/" but typed below with "\": the lookup has to treat both as separators, while
    // the settings keep the spelling of the user.
    folder.write(QStringLiteral("lang/de.lng"), messages());
    struct Case {
        const char *typed;
        const char *stored;
    };
    // An empty name stands for quorvel.lng, which is there.
    for (const Case &c : {Case{"lang\\de.lng", "lang\\de.lng"}, Case{"quorvel.lng", "quorvel.lng"}, Case{"", ""}}) {
        ui(form).languageFileEdit()->setText(QString::fromUtf8(c.typed));
        ui(form).saveOptionsButton()->click();
        // The line breaks on both sides pin the whole line. For the empty name the search is
        // "\r\nLanguageFile=\r\n", which a line with any value after the "=" does not match.
        EXPECT_TRUE(folder.read(QStringLiteral("quorvel.ini")).contains("\r\nLanguageFile=" + QByteArray(c.stored) + "\r\n"))
            << c.typed;
    }
    // The list is not cleared between the rounds, so this covers all three saves.
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, RefusalUsesTheLanguageFilesMessage)
{
    // Entry 18 words the refusal anew, with %s as the place for the typed name.
    ASSERT_TRUE(start(settings(), messages() + "18=Sprachdatei '%s' fehlt.\r\n"));
    ui(form).languageFileEdit()->setText(QStringLiteral("gone.lng"));
    ui(form).saveOptionsButton()->click();
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Sprachdatei 'gone.lng' fehlt."));
}

TEST_F(FrameTest, StartFallsBackToTheEnglishLanguageFileWithAWarning)
{
    // The settings name quorvel_de.lng, which this test never creates. The DevTypes text marks the
    // language file that is there, so the label checked below shows which file the texts came
    // from.
    ASSERT_TRUE(start(settings("LanguageFile=quorvel_de.lng\r\n"),
                      messages() + "[Templates]\r\nDevTypes=English types\r\n"));

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Warning);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("The language file 'quorvel_de.lng' named in the settings was not found, or it cannot be "
                             "read, so Quorvel shows its texts from 'quorvel.lng'. Choose a language file on the Options "
                             "page."));
    EXPECT_EQ(form->loaded().languageFile, folder.filePath(QStringLiteral("quorvel.lng")));
    EXPECT_EQ(ui(form).devTypeLabel()->text(), QStringLiteral("English types"));
    EXPECT_EQ(ui(form).languageFileEdit()->text(), QStringLiteral("quorvel.lng")) << "a save stores the file in use";
    EXPECT_TRUE(folder.read(QStringLiteral("quorvel.ini")).contains("LanguageFile=quorvel_de.lng\r\n"))
        << "the settings keep the name until the user saves another";

    // With the shipped English file the warning is its message 19.
    boxes.boxes.clear();
    folder.copyFromData(QStringLiteral("quorvel.lng"));
    // Nothing was saved since the first start, so quorvel.ini still names the missing German file
    // and the fallback runs a second time, now with the shipped texts.
    ASSERT_TRUE(startWithFilesAsTheyAre());
    ASSERT_EQ(boxes.boxes.size(), 1);
    // The expected text is looked up in the file in use, so a new wording of message 19 does not
    // break this test.
    EXPECT_EQ(boxes.boxes[0].text,
              languageMessage(form->loaded().languageFile, 19, QStringLiteral("quorvel_de.lng"), QStringLiteral("quorvel.lng")));
}

TEST_F(FrameTest, StartEndsWhenNeitherTheNamedNorTheEnglishLanguageFileIsThere)
{
    // Only the settings are written, no language file at all, so the fallback finds nothing
    // either. That is an Error and a failed start, where a fallback that works gives only a
    // Warning.
    folder.write(QStringLiteral("quorvel.ini"), settings("LanguageFile=quorvel_de.lng\r\n"));
    EXPECT_FALSE(startWithFilesAsTheyAre());
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("\"quorvel_de.lng\""))) << boxes.boxes[0].text.toStdString();
}

// Qt's own texts follow the language file's locale where Qt ships a
// translation, and go back to English with the English file.
TEST_F(FrameTest, QtsOwnDialogsSpeakTheLanguageOfTheLanguageFile)
{
    // Builds a new box at each call, because the button texts are taken from the translation
    // installed at that moment. NativeText matters too: PortableText gives "Ctrl+Space" in every
    // language.
    const auto cancelAndKeyName = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
        return std::pair{box.button(QMessageBox::Cancel)->text(),
                         QKeySequence(Qt::CTRL | Qt::Key_Space).toString(QKeySequence::NativeText)};
    };
    folder.copyFromData(QStringLiteral("quorvel.lng"));
    folder.copyFromData(QStringLiteral("quorvel_de.lng"));
    struct Case {
        QByteArray languageFile;
        QString cancel, keyName;
    };
    // German comes first on purpose of the check: the English round then shows that the German
    // translation is taken out again, and not merely that none was ever loaded.
    const Case cases[] = {
        {"quorvel_de.lng", QStringLiteral("Abbrechen"), QStringLiteral("Strg+Leertaste")},
        {"quorvel.lng", QStringLiteral("Cancel"), QStringLiteral("Ctrl+Space")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.languageFile.constData());
        folder.write(QStringLiteral("quorvel.ini"), settings("LanguageFile=" + c.languageFile + "\r\n"));
        ASSERT_TRUE(startWithFilesAsTheyAre());
        EXPECT_EQ(cancelAndKeyName(), std::pair(c.cancel, c.keyName));
    }
}

} // namespace
