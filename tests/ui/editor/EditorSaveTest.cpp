/*
 * Saves texts through the editor page and checks what is left on disk: the saved bytes, the backup
 * with the earlier content, permissions, links and stray files. Most tests open a file, type at
 * its start and save, then compare the folder with the page's modified state and the recorded
 * boxes. Others make a save fail on purpose, by an occupied backup name, a file size limit, a
 * missing folder or a read-only file, and check that nothing was lost or changed. New texts and
 * Save As get their names from file choices planned before the click.
 */
#include "EditorFixture.h"
#include "support/WindowControls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names in the test folder besides the settings and language files.
QStringList filesBesideSettings(const TestFolder &folder)
{
    // Hidden and System also list dot files, FIFOs and dangling links, so a temporary file left by
    // a save cannot go unnoticed.
    QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeAll(QStringLiteral("quorvel.ini"));
    names.removeAll(QStringLiteral("quorvel.lng"));
    return names;
}

mode_t permissionsOf(const QString &path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID
    // and sticky. If stat() fails, the zeroed structure gives 0.
    return info.st_mode & 07777;
}

// What stands under a name, a link itself rather than what it leads to;
// zero when nothing can stand there.
struct FileIdentity {
    mode_t type = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

FileIdentity identityOf(const QString &path)
{
    struct stat info {};
    // lstat() does not follow a link, so a link that leads nowhere still has an identity. A name
    // where nothing stands gives zeros, which compare equal before and after the save.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_mode & S_IFMT, info.st_ino};
}

// Files are saved in the line breaks and encoding they were read in; the old
// content becomes the backup.
TEST_F(EditorTest, SaveKeepsTheFilesLineBreaksAndEncoding)
{
    struct Case {
        const char *what;
        QByteArray before;
        QString typed;
        QByteArray after;
    };
    // Only a file with nothing but LF is saved with LF; mixed breaks and a text without a break
    // come out as CR LF. The byte FC in "gr\xFC" is not valid UTF-8, so that file is read and
    // saved as Windows-1252. U+2713 does not exist there, so that file turns into UTF-8 and its
    // old character changes from one byte to two.
    const Case cases[] = {
        {"LF, saved at once", "a\nb\n", "", "a\nb\n"},
        {"LF", "a\nb\n", "x\n", "x\na\nb\n"},
        {"CR LF, no final break", "a\r\nb", "x\n", "x\r\na\r\nb"},
        {"mixed", "a\nb\r\nc\rd\n", "x", "xa\r\nb\r\nc\r\nd\r\n"},
        {"no line break", "abc", "x\n", "x\r\nabc"},
        {"UTF-8", "gr\xC3\xBC\xC3\x9F\n", "\u00FC", "\xC3\xBCgr\xC3\xBC\xC3\x9F\n"},
        {"UTF-8 beyond 16 bits", "a\n", "\U0001F600\u20AC", "\xF0\x9F\x98\x80\xE2\x82\xAC" "a\n"},
        {"Windows-1252", "gr\xFC\xDF\r\n", "\u00FC", "\xFCgr\xFC\xDF\r\n"},
        {"Windows-1252 that cannot hold the text", "gr\xFC\r\n", "\u2713", "\xE2\x9C\x93gr\xC3\xBC\r\n"},
    };
    for (const Case &c : cases) {
        // The same name is used throughout, so from the second case on the save also has to
        // replace the backup of the case before.
        open(QStringLiteral("file.txt"), c.before);
        type(c.typed);
        EXPECT_TRUE(save()) << c.what;
        EXPECT_EQ(folder.read(QStringLiteral("file.txt")), c.after) << c.what;
        EXPECT_EQ(folder.read(QStringLiteral("file.txt.bak")), c.before) << c.what;
        EXPECT_FALSE(page().isModified()) << c.what;
        EXPECT_EQ(modifiedBox(), Qt::Unchecked) << c.what;
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(boxes.dialogCalls.isEmpty());
    // After nine saves just the file and one backup remain, with no temporary files.
    EXPECT_EQ(filesBesideSettings(folder), QStringList({"file.txt", "file.txt.bak"}));
}

TEST_F(EditorTest, TwoSavesInARowKeepOneBackupOfTheContentBefore)
{
    open(QStringLiteral("a.txt"), "first");
    type(QStringLiteral("second "));
    save();
    EXPECT_EQ(folder.read(QStringLiteral("a.txt.bak")), "first");
    type(QStringLiteral("third "));
    save();
    // The first save leaves the caret behind "second ", so "third " lands there and not at the
    // start.
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), "second third first");
    // The backup holds what the first save wrote; the original "first" is gone after the second
    // one.
    EXPECT_EQ(folder.read(QStringLiteral("a.txt.bak")), "second first");
    EXPECT_EQ(filesBesideSettings(folder), QStringList({"a.txt", "a.txt.bak"}));
}

TEST_F(EditorTest, BackupNameTakesMessageFour)
{
    struct Case {
        const char *message4;  // nullptr: no message 4
        const char *file;
        const char *backup;
    };
    // Message 4 is appended to the full name and replaces no extension: "notes.bak" gives
    // "notes.bak.bak". An empty or absent message falls back to ".bak".
    const Case cases[] = {
        {".bak", "notes.txt", "notes.txt.bak"},
        {".old", "notes.txt", "notes.txt.old"},
        {"~", "notes.txt", "notes.txt~"},
        {".bak", "README", "README.bak"},
        {".bak", "archive.tar.gz", "archive.tar.gz.bak"},
        {".bak", ".bashrc", ".bashrc.bak"},
        {".bak", "notes.bak", "notes.bak.bak"},
        {"", "notes.txt", "notes.txt.bak"},
        {nullptr, "notes.txt", "notes.txt.bak"},
    };
    int number = 0;
    for (const Case &c : cases) {
        // Each case in a folder of its own.
        const QString caseFolder = QStringLiteral("case%1/").arg(++number);
        const QString file = QString::fromLatin1(c.file);
        const QString path = folder.write(caseFolder + file, "old");
        ASSERT_TRUE(start(settings(), editorMessages(c.message4)));
        ASSERT_TRUE(page().openFile(path));
        type(QStringLiteral("new "));
        EXPECT_TRUE(save());

        QStringList expected{file, QString::fromLatin1(c.backup)};
        EXPECT_EQ(folder.read(caseFolder + QString::fromLatin1(c.backup)), "old") << c.file;
        // entryList() returns the names sorted, so the expected ones are sorted as well before the
        // comparison.
        expected.sort();
        EXPECT_EQ(QDir(folder.filePath(caseFolder)).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected)
            << c.file;
        // Typed text goes before the old content, so "new old" shows that the save took place and
        // the backup is not just a renamed file.
        EXPECT_EQ(folder.read(caseFolder + file), "new old") << c.file;
        EXPECT_TRUE(boxes.boxes.isEmpty()) << c.file;
    }
}

TEST_F(EditorTest, FilesThatDifferOnlyInTheirExtensionKeepABackupEach)
{
    open(QStringLiteral("cpp_class.h"), "old header");
    type(QStringLiteral("new "));
    EXPECT_TRUE(save());
    open(QStringLiteral("cpp_class.cpp"), "old source");
    type(QStringLiteral("new "));
    EXPECT_TRUE(save());
    // Replacing the extension would give both files the name cpp_class.bak, and the second save
    // would overwrite the header's backup.
    EXPECT_EQ(folder.read(QStringLiteral("cpp_class.h.bak")), "old header");
    EXPECT_EQ(folder.read(QStringLiteral("cpp_class.cpp.bak")), "old source");
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// What stands under the backup name and is no earlier backup of the file
// stops the save, with message 35 naming the backup; the file, the editor
// text and what stood there are left as they were.
TEST_F(EditorTest, BackupNameHeldByAnotherFileStopsTheSave)
{
    struct Case {
        const char *what;
        const char *message4;
        const char *file;
        std::function<void(const TestFolder &)> occupy; // puts something under the backup name
    };
    // Returns a function that is run later, once the case's folder exists. The captured pointers
    // refer to string literals, which live as long as the program.
    const auto linkTo = [](const char *target, const char *name) {
        return [=](const TestFolder &f) {
            ASSERT_TRUE(QFile::link(f.filePath(QString::fromLatin1(target)), f.filePath(QString::fromLatin1(name))));
        };
    };
    // A hard link shares the inode of its target, so comparing names or looking for symbolic links
    // would not reveal that the backup would hit the settings file.
    const auto hardLinkTo = [](const char *target, const char *name) {
        return [=](const TestFolder &f) {
            ASSERT_EQ(::link(QFile::encodeName(f.filePath(QString::fromLatin1(target))).constData(),
                             QFile::encodeName(f.filePath(QString::fromLatin1(name))).constData()),
                      0);
        };
    };
    // The name "quorvel" with ".ini" or ".lng" gives the program's own files as backup. In the
    // case "the file itself", the content moves to a.txt.bak and a.txt becomes a link to it, so
    // text and backup would be the same file. The last message makes the path
    // "a.txt/../other.txt", which points at a different file once shortened.
    const Case cases[] = {
        {"a folder", ".bak", "a.txt",
         [](const TestFolder &f) { ASSERT_TRUE(QDir().mkpath(f.filePath(QStringLiteral("a.txt.bak")))); }},
        {"a FIFO", ".bak", "a.txt",
         [](const TestFolder &f) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.filePath(QStringLiteral("a.txt.bak"))).constData(), 0600), 0);
         }},
        {"a link to another file", ".bak", "a.txt", linkTo("other.txt", "a.txt.bak")},
        {"a link that leads nowhere", ".bak", "a.txt", linkTo("gone.txt", "a.txt.bak")},
        {"the settings file", ".ini", "quorvel", [](const TestFolder &) {}},
        {"the language file", ".lng", "quorvel", [](const TestFolder &) {}},
        {"the settings file under another name", ".bak", "a.txt", hardLinkTo("quorvel.ini", "a.txt.bak")},
        {"the file itself", ".bak", "a.txt",
         [](const TestFolder &f) {
             ASSERT_TRUE(QFile::rename(f.filePath(QStringLiteral("a.txt")), f.filePath(QStringLiteral("a.txt.bak"))));
             ASSERT_TRUE(QFile::link(f.filePath(QStringLiteral("a.txt.bak")), f.filePath(QStringLiteral("a.txt"))));
         }},
        {"another folder", "/../other.txt", "a.txt", [](const TestFolder &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so what occupies the backup name in one cannot disturb the next.
        const TestFolder caseFolder;
        caseFolder.write(QStringLiteral("quorvel.ini"), settings());
        caseFolder.write(QStringLiteral("quorvel.lng"), editorMessages(c.message4));
        caseFolder.write(QStringLiteral("other.txt"), "other");
        const QString path = caseFolder.write(QString::fromLatin1(c.file), "old");
        c.occupy(caseFolder);
        const QString backup = path + QString::fromLatin1(c.message4);
        // Taken after the name is occupied and before the window starts, for the comparison after
        // the refused save.
        const FileIdentity occupant = identityOf(backup);
        // The case's folder is the current folder, where the window finds
        // its settings.
        ASSERT_TRUE(startWithFilesAsTheyAre());
        // Read after the start, so that only changes made from here on count.
        const QByteArray settingsBefore = caseFolder.read(QStringLiteral("quorvel.ini"));
        const QByteArray languageBefore = caseFolder.read(QStringLiteral("quorvel.lng"));
        ASSERT_TRUE(page().openFile(path));
        type(QStringLiteral("new "));

        EXPECT_FALSE(save());
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Warning);
        EXPECT_EQ(boxes.boxes[0].text,
                  QStringLiteral("The file was not saved: its backup '%1' would replace a file that is not an "
                                 "earlier backup of it. Choose another backup extension (message 4 of the "
                                 "language file) or move that file away.")
                      .arg(backup));
        // Same type and inode: the occupant was not replaced, not even by a copy with equal
        // content.
        EXPECT_EQ(identityOf(backup), occupant);
        EXPECT_EQ(caseFolder.read(QString::fromLatin1(c.file)), "old");
        EXPECT_EQ(caseFolder.read(QStringLiteral("other.txt")), "other");
        EXPECT_EQ(caseFolder.read(QStringLiteral("quorvel.ini")), settingsBefore);
        EXPECT_EQ(caseFolder.read(QStringLiteral("quorvel.lng")), languageBefore);
        EXPECT_TRUE(page().isModified());
        // The recorded boxes outlive a case, and the next one expects exactly one.
        boxes.boxes.clear();
    }
}

TEST_F(EditorTest, SaveAsOntoAnExistingFileReplacesItWithoutAQuestion)
{
    const QString mine = open(QStringLiteral("mine.txt"), "mine");
    const QString theirs = folder.write(QStringLiteral("theirs.txt"), "theirs");
    boxes.planFiles({theirs});

    button("saveAsButton")->click();
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("theirs.txt")), "mine");
    // The backup belongs to the file being replaced and holds that file's old content, so nothing
    // is lost although no question is asked.
    EXPECT_EQ(folder.read(QStringLiteral("theirs.txt.bak")), "theirs");
    // The file the text came from is left alone.
    EXPECT_EQ(folder.read(QStringLiteral("mine.txt")), "mine");
    EXPECT_EQ(page().currentFile(), theirs);
    ASSERT_EQ(boxes.dialogCalls.size(), 1);
    EXPECT_EQ(boxes.dialogCalls[0].type, ScriptedDialogs::DialogCall::SaveFile);
    // The dialog starts from the file being edited.
    EXPECT_EQ(boxes.dialogCalls[0].initialPath, mine);
    EXPECT_EQ(boxes.dialogCalls[0].filter, QStringLiteral("All files (*);;Templates (*.txt);;Text files (*.txt)"));
    EXPECT_EQ(boxes.dialogCalls[0].defaultSuffix, QStringLiteral("txt"));
    // After Save As the window names the file the text now belongs to.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:theirs.txt"));
}

// A Save As that is cancelled, or whose save fails, changes nothing.
TEST_F(EditorTest, SaveAsThatDoesNotSaveChangesNothing)
{
    const QString mine = open(QStringLiteral("mine.txt"), "mine");
    type(QStringLiteral("unsaved "));
    const QString caption = form->windowTitle();
    // The empty choice stands for a cancelled dialog; the other leads into folders that do not
    // exist, so the save itself fails.
    for (const QString &choice : {QString(), folder.filePath(QStringLiteral("no/such/folder/x.txt"))}) {
        boxes.boxes.clear();
        boxes.planFiles({choice});
        EXPECT_FALSE(saveAs());
        EXPECT_EQ(page().currentFile(), mine);
        EXPECT_EQ(form->windowTitle().startsWith(QStringLiteral("Quorvel - Letters:mine.txt")), true);
        EXPECT_TRUE(page().isModified());
        EXPECT_EQ(modifiedBox(), Qt::Checked);
        // Cancelling is silent, while the failed save shows one box.
        EXPECT_EQ(boxes.boxes.size(), choice.isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(caption, QStringLiteral("Quorvel - Letters:mine.txt"));
    EXPECT_EQ(folder.read(QStringLiteral("mine.txt")), "mine");
}

// Lowers the largest file this process may write, as a full disk would
// stop a save; restored when it ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, the
        // write fails with an error that the save can report. This has to be in place before the
        // limit drops.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_previous;
        // Only the soft limit is lowered. An ordinary process can raise it again up to the hard
        // limit, but could not raise a lowered hard limit.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the steps in reverse: the limit goes up first, so the signal is never back to its
    // former handling while the low limit still applies.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would restore the limit a second time when it ends, possibly while the first object
    // should still hold it down.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST_F(EditorTest, FailedSaveLeavesFileAndBackupAsTheyWere)
{
    folder.write(QStringLiteral("a.txt.bak"), "older backup");
    const QString path = open(QStringLiteral("a.txt"), "old");
    // 300 letters and "old" make 303 bytes, well above the limit of 100 set below.
    type(QString(300, QLatin1Char('n')));
    {
        // The block ends the limit right after the click, so the checks and the test's own output
        // are not bound by it.
        const FileSizeLimit limit(100);
        button("saveButton")->click();
    }
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    // "File too large" is the system's text for the error that the size limit causes.
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot save \"%1\": File too large.").arg(path));
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), "old");
    // The earlier backup may be given up only once the new text is completely written; otherwise a
    // failed save would cost it.
    EXPECT_EQ(folder.read(QStringLiteral("a.txt.bak")), "older backup");
    EXPECT_EQ(filesBesideSettings(folder), QStringList({"a.txt", "a.txt.bak"}));
    EXPECT_TRUE(page().isModified());
    EXPECT_EQ(modifiedBox(), Qt::Checked);
    // The template view was not shown afresh.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:a.txt"));
}

TEST_F(EditorTest, SymbolicLinkStaysALinkAndItsFileGetsTheText)
{
    folder.write(QStringLiteral("real/target.txt"), "old");
    const QString link = folder.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("real/target.txt")), link));
    ASSERT_TRUE(page().openFile(link));
    type(QStringLiteral("new "));
    EXPECT_TRUE(save());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(folder.read(QStringLiteral("real/target.txt")), "new old");
    // The backup stands beside the link and takes the link's name, not that of the target.
    EXPECT_EQ(folder.read(QStringLiteral("link.txt.bak")), "old");
    // Nothing else appears in the target's folder, neither a backup nor a temporary file.
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"target.txt"});
}

TEST_F(EditorTest, SavedFileKeepsItsPermissions)
{
    const QString path = open(QStringLiteral("private.txt"), "old");
    // 0640 differs from the usual modes of new files, 0644 and 0600, so a save that forgot to
    // carry the mode over would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    type(QStringLiteral("new "));
    EXPECT_TRUE(save());
    EXPECT_EQ(permissionsOf(path), mode_t(0640));
    EXPECT_EQ(folder.read(QStringLiteral("private.txt")), "new old");
}

TEST_F(EditorTest, ReadOnlyFileGivesMessageFifteenThenSaveAs)
{
    const QString path = open(QStringLiteral("fixed.txt"), "old");
    // Made read-only after opening, so it is the save that has to find out.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    type(QStringLiteral("new "));
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    boxes.planFiles({other});

    button("saveButton")->click();
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Warning);
    // The message gives the bare file name, while the dialog that follows starts from the full
    // path.
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The file 'fixed.txt' is read-only."));
    ASSERT_EQ(boxes.dialogCalls.size(), 1);
    EXPECT_EQ(boxes.dialogCalls[0].initialPath, path);
    EXPECT_EQ(folder.read(QStringLiteral("fixed.txt")), "old");
    EXPECT_EQ(folder.read(QStringLiteral("other.txt")), "new old");
    // From now on the text belongs to the new file, and the read-only one keeps its content.
    EXPECT_EQ(page().currentFile(), other);
}

// A text never saved asks for its name, as every editor does, and a second
// new text never takes the first one's file; a cancelled dialog saves
// nothing and leaves the text unsaved. Once named, Save asks no more.
TEST_F(EditorTest, SavingANewTextAsksForItsName)
{
    struct Case {
        const char *what;
        std::function<void()> save;
        const char *chosen;  // the Save As dialog's choice; empty: cancelled
    };
    // The cases run in this order in one window. The third proves that a second new text asks
    // again and does not go to first.txt. The last reaches the save through Open, where the
    // question about unsaved text is answered with Save.
    const Case cases[] = {
        {"Save, cancelled", [this] { button("saveButton")->click(); }, ""},
        {"Save", [this] { button("saveButton")->click(); }, "first.txt"},
        {"Save once more, cancelled", [this] { button("saveButton")->click(); }, ""},
        {"Save in the unsaved-text question", [this] { button("openButton")->click(); }, "second.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A cancelled case leaves its text unsaved, so New may ask; Discard lets it go on.
        boxes.planChoices({UnsavedTextChoice::Discard});
        button("newButton")->click();
        // A new text has only this bare name and no path, which is how it differs from an opened
        // file.
        EXPECT_EQ(page().currentFile(), QStringLiteral("NewFile.txt"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:NewFile.txt"));
        EXPECT_FALSE(editorIsActive());
        type(QStringLiteral("hello\nworld"));
        boxes.boxes.clear();
        boxes.dialogCalls.clear();
        boxes.planChoices({UnsavedTextChoice::Save});
        const QString chosen = c.chosen[0] ? folder.filePath(QString::fromLatin1(c.chosen)) : QString();
        boxes.planFiles({chosen});

        c.save();
        ASSERT_FALSE(boxes.dialogCalls.isEmpty());
        // Only the first call is checked, because other dialogs may follow when the save was
        // started by Open.
        EXPECT_EQ(boxes.dialogCalls[0].type, ScriptedDialogs::DialogCall::SaveFile);
        EXPECT_TRUE(boxes.dialogCalls[0].initialPath.endsWith(QStringLiteral("/NewFile.txt")));
        // The suggested name is never written to disk on its own.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("NewFile.txt"))));
        if (chosen.isEmpty()) {
            EXPECT_EQ(boxes.dialogCalls.size(), 1);
            EXPECT_TRUE(page().isModified());
            EXPECT_EQ(editorContent(), QStringLiteral("hello\nworld"));
            EXPECT_EQ(page().currentFile(), QStringLiteral("NewFile.txt"));
            continue;
        }
        // A new text has no earlier line breaks to keep and is written with CR LF.
        EXPECT_EQ(folder.read(QString::fromLatin1(c.chosen)), "hello\r\nworld");
        // Nothing stood under the chosen name before, so there is nothing to back up.
        EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".bak")));
    }
    // Saving the second text must not have touched the first one's file.
    EXPECT_EQ(folder.read(QStringLiteral("first.txt")), "hello\r\nworld");
    // Questions may have come up, but no message; the list was last emptied in the final case.
    EXPECT_TRUE(std::none_of(boxes.boxes.cbegin(), boxes.boxes.cend(),
                             [](const ScriptedDialogs::Box &box) { return box.type == ScriptedDialogs::Box::Message; }));

    const QString first = folder.filePath(QStringLiteral("first.txt"));
    ASSERT_TRUE(page().openFile(first));
    type(QStringLiteral("more "));
    boxes.dialogCalls.clear();
    EXPECT_TRUE(save());
    EXPECT_TRUE(boxes.dialogCalls.isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("first.txt")), "more hello\r\nworld");
}

TEST_F(EditorTest, SavedTemplateShowsOnTheTemplatesPageAtOnce)
{
    // %Name is a placeholder that the template view fills in, while the editor works on the raw
    // text.
    folder.write(QStringLiteral("Template/letter.txt"), "Dear %Name,\r\n");
    ui(form).editTemplateButton()->click();
    type(QStringLiteral("P.S. "));
    button("saveButton")->click();
    // The view shows the saved text without a page change or reload, with "Author" standing for
    // %Name.
    EXPECT_EQ(ui(form).templateView()->toPlainText(), QStringLiteral("P.S. Dear Author,\n"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:Letter - letter.txt"));
}

} // namespace
