#include "support/DesktopTools.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

// The built program started with a command line on the X server of
// scripts/with-xserver; what it leaves on the X11 clipboard is read with
// xclip while its window is open.

namespace {

constexpr int WaitMs = 20000;
const QByteArray Marker = "marker put there by the test";

QString programPath()
{
    return binaryPath(QStringLiteral("src/app/quorvel"));
}

// The clipboard's text. xclip writes it to a file: through a pipe, a forked
// clipboard owner could keep the pipe open.
QByteArray clipboard()
{
    QTemporaryDir scratch;
    const QString out = scratch.filePath(QStringLiteral("clipboard"));
    QProcess xclip;
    xclip.setStandardOutputFile(out);
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!xclip.waitForFinished(WaitMs)) {
        xclip.kill();
        xclip.waitForFinished();
    }
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Owns the clipboard with the marker text until another program takes it or
// the object goes.
class MarkerOwner {
public:
    MarkerOwner()
    {
        const QString text = m_scratch.filePath(QStringLiteral("marker"));
        QFile file(text);
        if (!file.open(QIODevice::WriteOnly) || file.write(Marker) != Marker.size())
            ADD_FAILURE() << "cannot write " << text.toStdString();
        file.close();
        // -quiet keeps xclip in the foreground, so that it can be ended here.
        m_xclip.setStandardInputFile(QProcess::nullDevice());
        m_xclip.setStandardOutputFile(QProcess::nullDevice());
        m_xclip.start(QStringLiteral("xclip"),
                      {QStringLiteral("-i"), QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), text});
        m_xclip.waitForStarted(WaitMs);
    }
    ~MarkerOwner()
    {
        if (m_xclip.state() != QProcess::NotRunning) {
            m_xclip.kill();
            m_xclip.waitForFinished();
        }
    }

private:
    QTemporaryDir m_scratch;
    QProcess m_xclip;
};

class Program {
public:
    Program(const QString &folder, const QStringList &arguments)
    {
        m_process.setWorkingDirectory(folder);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(programPath(), arguments);
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool started() { return m_process.waitForStarted(WaitMs); }

    // The title of the main window once it is shown; nothing if it is not
    // shown in time.
    std::optional<QString> mainWindowTitle()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < WaitMs && m_process.state() == QProcess::Running) {
            const QString found = runTool(QStringLiteral("xdotool"),
                                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                        QString::number(m_process.processId())});
            for (const QString &window : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QString title = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
                if (title.startsWith(QStringLiteral("Quorvel - ")))
                    return title;
            }
            QThread::msleep(50);
        }
        return std::nullopt;
    }

private:
    QProcess m_process;
};

struct StartCase {
    QByteArray autoCopy; // value of [Options] AutoCopy
    QStringList arguments;
    QString title;       // of the main window once it is shown
    QByteArray copied;   // on the clipboard; empty: the marker stays
};

void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << "AutoCopy=" << c.autoCopy.toStdString() << " arguments: " << c.arguments.join(' ').toStdString();
}

class AutoCopyAtStart : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X server (scripts/with-xserver)";
    }

    // A catalogue of two development types; Notes is the standard one.
    void writeFixture(const QByteArray &autoCopy)
    {
        folder.write(QStringLiteral("quorvel.ini"),
                     "[Options]\r\nName=Ann\r\nTemplateDir=Template\\\r\nAutoCopy=" + autoCopy +
                         "\r\n[DevTypes]\r\nNumber=2\r\nStandard=2\r\nDevType1=Letters\r\nDevType2=Notes\r\n"
                         "[Letters]\r\nNumber=3\r\nComment=Letters\r\nTemplate1=One#one.txt\r\n"
                         "Template2=Two#two.txt\r\nTemplate3=Three#three.txt\r\n"
                         "[Notes]\r\nNumber=1\r\nTemplate1=Note#note.txt\r\n");
        folder.write(QStringLiteral("quorvel.lng"), "[Messages]\r\n9=(no file)\r\n");
        folder.write(QStringLiteral("file_id.diz"), "Quorvel\r\n");
        folder.write(QStringLiteral("Template/one.txt"), "one %Name\r\n");
        folder.write(QStringLiteral("Template/two.txt"), "Dear %Name,\r\nsecond line\r\n");
        folder.write(QStringLiteral("Template/three.txt"), "three %Name");
        folder.write(QStringLiteral("Template/note.txt"), "note %Name");
    }

    TestFolder folder;
};

TEST_P(AutoCopyAtStart, LeavesTheChosenTemplateOnTheClipboardOnlyForSlashC)
{
    const StartCase &c = GetParam();
    writeFixture(c.autoCopy);
    MarkerOwner marker;
    QElapsedTimer waited;
    waited.start();
    while (clipboard() != Marker && waited.elapsed() < WaitMs)
        QThread::msleep(20);
    ASSERT_EQ(clipboard(), Marker) << "the clipboard could not be seeded";

    Program quorvel(folder.path(), c.arguments);
    ASSERT_TRUE(quorvel.started()) << programPath().toStdString();
    const std::optional<QString> title = quorvel.mainWindowTitle();
    ASSERT_TRUE(title) << "no main window";
    EXPECT_EQ(title->toStdString(), c.title.toStdString());
    // The copy is made before the window is shown, and served while it is open.
    EXPECT_EQ(clipboard().toStdString(), (c.copied.isEmpty() ? Marker : c.copied).toStdString());
}

const QStringList slashC{QStringLiteral("/c")};
const QString lettersTwo = QStringLiteral("Quorvel - Letters:Two - two.txt");
const QString notes = QStringLiteral("Quorvel - Notes:Note - note.txt");

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoCopyAtStart,
    ::testing::Values(StartCase{"Letters.2", slashC, lettersTwo, "Dear Ann,\nsecond line\n"},
                      StartCase{"Letters.9", slashC, QStringLiteral("Quorvel - Letters:Three - three.txt"), "three Ann"},
                      StartCase{"Letters.0", slashC, QStringLiteral("Quorvel - Letters:One - one.txt"), "one Ann\n"},
                      StartCase{"Letters.2", {QStringLiteral("/C")}, lettersTwo, {}},
                      StartCase{"Letters.2", {}, notes, {}},
                      StartCase{"letters.2", slashC, notes, {}},
                      StartCase{"Letters", slashC, notes, {}}),
    [](const auto &info) { return std::to_string(info.index); });

} // namespace
