/*
 * Spoils a settings or language file in several ways and checks that the start fails with one
 * error box whose whole text is known. A table pairs the action that spoils the file with the
 * reason expected in the box. The actions use relative file names, so a case first writes good
 * files to a folder of its own, makes that folder current, and then runs its action.
 */
#include "FrameFixture.h"

#include <QDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// These are the tails of the expected sentence, compared character for character, so a change of
// wording in the program has to be made here too.
const char TooLarge[] = "is too large: settings and language files may hold at most 64 MB";
const char NotRegular[] = "is not a regular file (it is a FIFO, a device or a socket)";

// Puts something else in the place of a file.
std::function<void()> replaced(const char *file, std::function<void()> make)
{
    // The action runs long after this function has returned, so it holds copies of the pointer and
    // of the function. A failed assertion leaves just the lambda; the test goes on and fails at
    // its later checks.
    return [file, make] {
        ASSERT_TRUE(QFile::remove(QString::fromUtf8(file)));
        make();
    };
}

std::function<void()> grown(const char *file)
{
    // Extends the file to 65 MB, one above the limit, without writing data. The added part reads
    // as zero bytes, so the size has to be checked before the search for a NUL byte to give the
    // expected reason.
    return [file] { ASSERT_EQ(::truncate(file, 65LL * 1024 * 1024), 0); };
}

// The file holds the text and then a NUL byte.
std::function<void()> holdingNul(const char *file, const char *text)
{
    return [file, text] {
        QFile out(QString::fromUtf8(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The NUL lands right behind the text, so its offset is the text's length: "[Options]" and
        // its line end make 11 bytes, "[Messages]" 12.
        ASSERT_EQ(out.write(QByteArray(text) + '\0'), qint64(qstrlen(text)) + 1);
    };
}

// A settings or language file that is there but cannot be used stops the
// start (the program then ends with status 2) with an error box that names
// the file, its folder and the reason.
TEST_F(FrameTest, AnUnusableStartFileIsNamedWithTheReason)
{
    struct Case {
        const char *name;
        const char *what;
        const char *file;
        std::function<void()> spoil;
        const char *reason;
    };
    // The FIFO has no writer, so a plain open for reading would wait forever; the kind of file
    // must be found out first. The device case goes through a link, which shows that the target is
    // judged and not the link.
    const Case cases[] = {
        {"settingsTooLarge", "settings", "quorvel.ini", grown("quorvel.ini"), TooLarge},
        {"languageTooLarge", "language", "quorvel.lng", grown("quorvel.lng"), TooLarge},
        {"settingsFolder", "settings", "quorvel.ini",
         replaced("quorvel.ini", [] { ASSERT_TRUE(QDir().mkdir(QStringLiteral("quorvel.ini"))); }),
         "is a folder, not a file"},
        {"languageFifo", "language", "quorvel.lng",
         replaced("quorvel.lng", [] { ASSERT_EQ(::mkfifo("quorvel.lng", 0644), 0); }), NotRegular},
        {"settingsDevice", "settings", "quorvel.ini",
         replaced("quorvel.ini", [] { ASSERT_EQ(::symlink("/dev/null", "quorvel.ini"), 0); }), NotRegular},
        {"settingsLinkLoop", "settings", "quorvel.ini",
         replaced("quorvel.ini",
                  [] {
                      ASSERT_EQ(::symlink("loop", "quorvel.ini"), 0);
                      ASSERT_EQ(::symlink("quorvel.ini", "loop"), 0);
                  }),
         "is a symbolic link that never reaches a file (the links form a loop)"},
        {"settingsNul", "settings", "quorvel.ini", holdingNul("quorvel.ini", "[Options]\r\n"),
         "holds a NUL byte at offset 11, so it is no text file"},
        {"languageNul", "language", "quorvel.lng", holdingNul("quorvel.lng", "[Messages]\r\n"),
         "holds a NUL byte at offset 12, so it is no text file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString caseFolder = folder.filePath(QString::fromUtf8(c.name));
        folder.write(QString::fromUtf8(c.name) + QStringLiteral("/quorvel.ini"), settings());
        folder.write(QString::fromUtf8(c.name) + QStringLiteral("/quorvel.lng"), messages());
        // Has to come before the action and the start, since both look for the files in the
        // current folder.
        ASSERT_TRUE(QDir::setCurrent(caseFolder));
        c.spoil();
        boxes.boxes.clear();

        // The fixture's start() would write good files again, so the window is started on what is
        // there.
        EXPECT_FALSE(startWithFilesAsTheyAre());
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
        // Passing the four texts in one arg() call fills the places in a single pass, so a percent
        // sign in the folder's path cannot be taken for a place.
        EXPECT_EQ(boxes.boxes[0].text.toStdString(),
                  QStringLiteral("The %1 file \"%2\" in the folder \"%3\" %4.\n\nQuorvel cannot start without it.")
                      .arg(QString::fromUtf8(c.what), QString::fromUtf8(c.file), caseFolder, QString::fromUtf8(c.reason))
                      .toStdString());
    }
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
}

} // namespace
