#include "support/TestFolder.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A process killed while it saves, at any moment: the file holds the old or
// the new text, never a mix or nothing, and so does its backup.
TEST(EditorSaveCrash, KilledSaveLeavesTheOldOrTheNewText)
{
    const TestFolder folder;
    const QByteArray first = QByteArray("first\r\n").repeated(8000);
    const QByteArray second = QByteArray("SECOND\r\n").repeated(7000);
    const QString path = folder.write(QStringLiteral("saved.txt"), first);

    for (int round = 0; round < 40; ++round) {
        QProcess child;
        child.start(QStringLiteral(EDITOR_SAVE_CHILD),
                    {path, QString::fromLatin1(first), QString::fromLatin1(second)});
        ASSERT_TRUE(child.waitForReadyRead(10000)) << child.readAllStandardError().toStdString();
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

        const QByteArray saved = folder.read(QStringLiteral("saved.txt"));
        EXPECT_TRUE(saved == first || saved == second) << "round " << round << ": " << saved.size() << " bytes";
        const QByteArray backup = folder.read(QStringLiteral("saved.txt.bak"));
        EXPECT_TRUE(backup == first || backup == second) << "round " << round << ": " << backup.size() << " bytes";
    }
}

} // namespace
