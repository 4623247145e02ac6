/*
 * Checks a built .deb from the outside in: control fields and lintian's report, then the unpacked
 * files, then the program run from the unpacked tree. The Package fixture unpacks once per test
 * suite into a shared temporary folder, and installed() maps a package path into it; the derived
 * fixtures are suites of their own and unpack again. Tools run to their end through runWith(),
 * while the program started from the menu entry stays alive in its fixture until the test is over.
 * The last group needs an X server.
 */
#include "support/DesktopTools.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <memory>

// The Debian package of this build, unpacked into a temporary root as dpkg
// would install it, checked with Debian's and freedesktop.org's tools, and
// started as the menu entry starts it.

namespace {

const QString AppId = QStringLiteral(QUORVEL_APP_ID);

// Exactly one package must be there. With two, say from builds of different versions, the result
// is empty, and SetUpTestSuite() fails rather than testing whichever comes first.
QString debFile()
{
    const QDir folder(binaryPath(QStringLiteral("package")));
    const QStringList debs = folder.entryList({QStringLiteral("*.deb")}, QDir::Files);
    return debs.size() == 1 ? folder.filePath(debs.first()) : QString();
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // The substitute text keeps an unreadable file from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

struct Outcome {
    // Stays -1 unless the program ran and exited normally; real exit codes are not negative.
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome runWith(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that cannot be started, runs for over five minutes or crashes gives the same
    // default Outcome, so callers see exitCode -1 and no output. The kill matters only for the
    // timeout.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Outcome run(const QString &program, const QStringList &arguments)
{
    return runWith(program, arguments, QProcessEnvironment::systemEnvironment());
}

class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_root = std::make_unique<QTemporaryDir>();
        const QString deb = debFile();
        ASSERT_FALSE(deb.isEmpty()) << "no single .deb in " << binaryPath(QStringLiteral("package")).toStdString();
        // With -x, dpkg-deb only extracts the files: it needs no root rights, runs no maintainer
        // scripts and leaves the system's package database alone.
        const Outcome unpacked = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, s_root->path()});
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err.toStdString();
    }
    static void TearDownTestSuite() { s_root.reset(); }

    static QString installed(const QString &relative) { return QDir(s_root->path()).filePath(relative); }
    static QString control(const char *field)
    {
        // For a single field, dpkg-deb prints the bare value without the field's name, which is
        // why the tests can compare it directly.
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), debFile(), QString::fromLatin1(field)}).out.trimmed();
    }

private:
    static std::unique_ptr<QTemporaryDir> s_root;
};

std::unique_ptr<QTemporaryDir> Package::s_root;

TEST_F(Package, ControlFieldsNameSectionMaintainerAndLibraryDependencies)
{
    EXPECT_EQ(control("Package"), QStringLiteral("quorvel"));
    EXPECT_EQ(control("Version"), QStringLiteral(QUORVEL_VERSION));
    EXPECT_EQ(control("Section"), QStringLiteral("utils"));
    // A name, a space, and an address in angle brackets with an @ and no spaces.
    EXPECT_TRUE(control("Maintainer").contains(QRegularExpression(QStringLiteral("^.+ <[^ ]+@[^ ]+>$")))) << control("Maintainer").toStdString();
    const QString description = control("Description");
    // Three lines mean the one-line synopsis followed by at least two lines of long description.
    EXPECT_GE(description.split(QLatin1Char('\n')).size(), 3) << description.toStdString();
    // Computed from the program's shared libraries.
    const QString depends = control("Depends");
    // These are substring matches, so a version bound after a library's name does not matter.
    for (const char *library : {"libc6", "libqt6widgets6", "libx11-6", "libxtst6"})
        EXPECT_TRUE(depends.contains(QLatin1String(library))) << library << " not in " << depends.toStdString();
}

TEST_F(Package, LintianReportsNoError)
{
    // A limit of 0 makes lintian list every occurrence of a tag instead of cutting off repeated
    // ones.
    const Outcome lintian = run(QStringLiteral("lintian"), {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), debFile()});
    // Warnings and notes are shown in the test's output; errors fail it.
    std::cout << lintian.out.toStdString();
    // Multiline mode lets ^ match at the start of each line; otherwise only an error on the first
    // line would be found.
    EXPECT_FALSE(lintian.out.contains(QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption))) << lintian.out.toStdString();
    // Only -1 is rejected here, because lintian also exits with a non-zero code to signal what it
    // found; the check above decides on errors.
    EXPECT_NE(lintian.exitCode, -1) << "lintian did not finish: " << lintian.err.toStdString();
}

TEST_F(Package, InstallsProgramSampleDataAndDesktopFiles)
{
    for (const QString &path : {QStringLiteral("usr/bin/quorvel"), QStringLiteral("usr/share/applications/") + AppId + QStringLiteral(".desktop"),
                                QStringLiteral("usr/share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"),
                                QStringLiteral("usr/share/icons/hicolor/scalable/apps/quorvel.svg"),
                                QStringLiteral("usr/share/icons/hicolor/48x48/apps/quorvel.png"),
                                QStringLiteral("usr/share/icons/hicolor/256x256/apps/quorvel.png"),
                                QStringLiteral("usr/share/man/man1/quorvel.1.gz"), QStringLiteral("usr/share/doc/quorvel/copyright"),
                                QStringLiteral("usr/share/doc/quorvel/changelog.gz"), QStringLiteral("usr/share/quorvel/quorvel.ini"),
                                QStringLiteral("usr/share/quorvel/quorvel.lng"), QStringLiteral("usr/share/quorvel/quorvel_de.lng"),
                                QStringLiteral("usr/share/quorvel/file_id.diz"), QStringLiteral("usr/share/quorvel/quorvel.png"),
                                QStringLiteral("usr/share/quorvel/help/quorvel.html"),
                                QStringLiteral("usr/share/quorvel/Template/cpp_header.h")})
        EXPECT_TRUE(QFileInfo(installed(path)).isFile()) << path.toStdString();
    // The window's module, where the program looks for it.
    const QString module = QDir::cleanPath(QStringLiteral("usr/bin/" QUORVEL_WINDOW_MODULE_FROM_PROGRAM));
    // The build gives the module's path relative to the program's folder, and cleanPath folds the
    // ".." steps as text: "usr/bin/../lib/x" becomes "usr/lib/x".
    EXPECT_TRUE(QFileInfo(installed(module)).isFile()) << module.toStdString();

    for (const int size : {48, 256}) {
        // Decoding the icon catches more than a wrong size: a missing or damaged file gives a null
        // image of size 0x0, which fails as well. The one argument fills both places, as in
        // "48x48".
        const QImage icon(installed(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/quorvel.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
}

TEST_F(Package, DesktopEntryAndMetainfoPassTheirValidators)
{
    const Outcome entry = run(QStringLiteral("desktop-file-validate"),
                              {installed(QStringLiteral("usr/share/applications/") + AppId + QStringLiteral(".desktop"))});
    EXPECT_EQ(entry.exitCode, 0);
    // The validator can print warnings and still exit with 0, so silence is required too.
    EXPECT_TRUE(entry.out.isEmpty()) << entry.out.toStdString();

    // With --no-net the result does not depend on whether the web addresses in the file can be
    // reached.
    const Outcome metainfo = run(QStringLiteral("appstreamcli"),
                                 {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                  installed(QStringLiteral("usr/share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"))});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out.toStdString();
}

struct AnswerCase {
    const char *option;
    int exitCode;
    const char *out;  // the start of standard output
    const char *err;  // the start of standard error
};

// GoogleTest finds this function through the namespace of AnswerCase, so it must stay beside the
// type. Without it, a failure would show the struct's raw bytes, pointers included.
void PrintTo(const AnswerCase &c, std::ostream *out)
{
    *out << c.option;
}

// The text begins with the expected start; an empty start asks for no text.
bool beginsWith(const QString &text, const char *start)
{
    const QString expected = QString::fromUtf8(start);
    // Every string starts with the empty string, so without this case an expected "" would accept
    // any output, such as an error message next to a correct version line.
    return expected.isEmpty() ? text.isEmpty() : text.startsWith(expected);
}

// Package already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ProgramAnswers : public Package, public ::testing::WithParamInterface<AnswerCase> {};

// Answered with no display at all.
TEST_P(ProgramAnswers, WithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: an inherited "offscreen" would let a Qt application start without
    // a display, and the test would no longer prove that these options are answered without one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const AnswerCase &c = GetParam();
    const Outcome answer = runWith(installed(QStringLiteral("usr/bin/quorvel")), {QString::fromLatin1(c.option)}, environment);
    EXPECT_EQ(answer.exitCode, c.exitCode);
    EXPECT_TRUE(beginsWith(answer.out, c.out)) << answer.out.toStdString();
    EXPECT_TRUE(beginsWith(answer.err, c.err)) << answer.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Package, ProgramAnswers,
                         ::testing::Values(AnswerCase{"--version", 0, "Quorvel " QUORVEL_VERSION "\n", ""},
                                           AnswerCase{"--help", 0, "Usage: quorvel", ""},
                                           AnswerCase{"--verbose", 2, "", "quorvel: unknown option '--verbose'"}),
                         [](const auto &info) { return std::string(info.param.option + 2); });

// The program started as the menu entry's Exec line says, with a fresh home
// folder, on the X server of scripts/with-xserver.
class StartedFromTheMenu : public Package {
protected:
    StartedFromTheMenu() { m_home.setAutoRemove(true); }
    ~StartedFromTheMenu() override
    {
        // The program runs until it is killed. Waiting for its end matters because m_home is
        // removed right after this, and a live process could still write there.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QString userFile(const QString &name) const { return QDir(m_home.path()).filePath(QStringLiteral(".local/share/quorvel/") + name); }

    // Starts the Exec line and waits for the main window; its title, or
    // nothing when no main window appeared.
    QString start()
    {
        // ASSERT macros need a function that returns void, so start() uses EXPECT and returns an
        // empty title, which then fails the caller's check of the title.
        EXPECT_FALSE(qgetenv("DISPLAY").isEmpty()) << "package tests run on an X server (scripts/with-xserver)";
        const QStringList exec = QProcess::splitCommand(execLine());
        if (exec.isEmpty())
            return {};
        // The menu finds the program on the PATH, as /usr/bin/quorvel.
        const QString program = QStandardPaths::findExecutable(exec.first(), {installed(QStringLiteral("usr/bin"))});
        // For a bare name the search covers only the unpacked usr/bin, so a copy installed on the
        // machine is not picked up by mistake.
        EXPECT_FALSE(program.isEmpty()) << exec.first().toStdString();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        // Without these the data folder falls back to .local/share under HOME, which is where
        // userFile() looks.
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            environment.remove(QString::fromLatin1(name));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(m_home.path());
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(program, exec.mid(1));
        if (!m_process.waitForStarted())
            return {};
        // The title's start picks out the main window from other windows that the process may
        // open.
        const std::optional<QString> window = waitForWindow(m_process.processId(), QStringLiteral("^Quorvel - "));
        return window ? runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), *window}) : QString();
    }

private:
    QString execLine() const
    {
        QFile entry(installed(QStringLiteral("usr/share/applications/") + AppId + QStringLiteral(".desktop")));
        if (!entry.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray &line : entry.readAll().split('\n')) {
            // The first match wins: the main group comes first in a desktop file, and groups for
            // extra actions may carry Exec lines of their own. "TryExec=" does not match, since
            // the line must begin with the key.
            if (line.startsWith("Exec="))
                return QString::fromUtf8(line.mid(5));
        }
        return {};
    }

    QTemporaryDir m_home;
    QProcess m_process;
};

TEST_F(StartedFromTheMenu, SetsUpTheUserFolderAndShowsTheSampleCatalogue)
{
    const QString title = start();
    // The sample catalogue's standard development type and its first entry.
    EXPECT_TRUE(title.startsWith(QStringLiteral("Quorvel - C++:Header"))) << title.toStdString();

    // The shipped folder is the reference: each of its files, in subfolders too, must have an
    // identical copy under the same relative name. start() has returned by now, so the copies must
    // be complete once the main window shows.
    const QString samples = installed(QStringLiteral("usr/share/quorvel"));
    QDirIterator it(samples, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString sample = it.next();
        const QString name = QDir(samples).relativeFilePath(sample);
        EXPECT_EQ(bytesOf(userFile(name)), bytesOf(sample)) << name.toStdString();
        ++files;
    }
    // An empty or missing sample folder would run the loop zero times and pass without this bound.
    EXPECT_GE(files, 10);
}

TEST_F(StartedFromTheMenu, LeavesAFileOfTheUserByteForByte)
{
    // The three bytes at the end are not valid UTF-8 and the lines end in CRLF, so decoding and
    // rewriting the letter as UTF-8 text would change it.
    const QByteArray own = "Dear Sir or Madam,\r\n\r\nmy own letter, in Windows-1252: \xE4\xF6\xFC\r\n";
    QDir().mkpath(QFileInfo(userFile(QStringLiteral("Template/letter.txt"))).absolutePath());
    QFile letter(userFile(QStringLiteral("Template/letter.txt")));
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    ASSERT_EQ(letter.write(own), own.size());
    // Closing flushes the letter to disk before the program starts and looks at the folder.
    letter.close();

    EXPECT_TRUE(start().startsWith(QStringLiteral("Quorvel - ")));
    EXPECT_EQ(bytesOf(userFile(QStringLiteral("Template/letter.txt"))), own);
    // Shows that the set-up did run: the missing files are filled in even though the user's folder
    // already existed.
    EXPECT_EQ(bytesOf(userFile(QStringLiteral("quorvel.ini"))), bytesOf(installed(QStringLiteral("usr/share/quorvel/quorvel.ini"))));
}

} // namespace
