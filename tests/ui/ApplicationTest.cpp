/*
 * The tests raise errors inside event handlers and load program icons, then check what the user
 * would get to see. The Application made in main must exist before the tests run, because
 * sendEvent, the application name and the icon pixmaps all depend on it. Errors are observed
 * through ScriptedDialogs, which records message boxes in a list the tests read back, while the
 * icon tests compare pixels of pictures loaded from a temporary folder.
 */
#include "app/Application.h"
#include "app/ProgramIcon.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace {

// An object whose event handler fails the way a handler of the program can.
class FailingHandler : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Cannot read \"/tmp/x.txt\": Input/output error");
        // An int carries no message, unlike the std::runtime_error above, so the test can demand
        // just that the box has some text.
        if (event->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(event);
    }
};

TEST(Application, HelpNamesTheIconFileThatStartUpLoads)
{
    QFile help(sourcePath(QStringLiteral("data/help/quorvel.html")));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(help.readAll()).contains(QStringLiteral("<code>%1</code>").arg(ProgramIconFileName)));
}

TEST(Application, ErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    ScriptedDialogs boxes;
    FailingHandler handler;

    // The exception has to be caught before sendEvent returns, and the event then counts as not
    // handled. An exception leaving sendEvent would fail the test by itself.
    QEvent failing(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &failing));
    QEvent strange(QEvent::Type(QEvent::User + 1));
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &strange));
    // This type passes through to QObject::event without throwing, so the count of two boxes below
    // also shows that an ordinary event adds none.
    QEvent ordinary(QEvent::Type(QEvent::User + 2));
    QCoreApplication::sendEvent(&handler, &ordinary);

    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot read \"/tmp/x.txt\": Input/output error"));
    EXPECT_EQ(boxes.boxes[1].kind, MessageKind::Error);
    EXPECT_FALSE(boxes.boxes[1].text.isEmpty());
}

TEST(Application, TitleIsQuorvel)
{
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quorvel"));
}

QImage largest(const QIcon &icon)
{
    // Takes the last size listed. An icon without sizes records a failure and gives a null image,
    // since last() must not be called on an empty list.
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_FALSE(sizes.isEmpty());
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.last()).toImage();
}

TEST(ProgramIcon, PictureOfTheIconFileOrTheBuiltInOne)
{
    TestFolder folder;
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("quorvel.png"))));
    folder.write(QStringLiteral("broken.png"), "not a picture");

    const QImage fromFile = largest(loadProgramIcon(folder.filePath(QStringLiteral("quorvel.png"))));
    EXPECT_EQ(fromFile.pixelColor(16, 16), QColor(Qt::red));

    const QImage builtIn = largest(loadProgramIcon(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(builtIn.isNull());
    EXPECT_NE(builtIn.pixelColor(builtIn.width() / 2, builtIn.height() / 2), QColor(Qt::red));
    // An existing file that holds no picture and a path that names the folder itself must both end
    // at the same picture as a missing file.
    for (const QString &unusable : {QStringLiteral("broken.png"), QStringLiteral(".")})
        EXPECT_EQ(largest(loadProgramIcon(folder.filePath(unusable))), builtIn) << unusable.toStdString();
}

TEST(ProgramIcon, ShippedIconIsAPicture)
{
    QFile shipped(sourcePath(QStringLiteral("data/") + ProgramIconFileName));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QImage::fromData(shipped.readAll()).isNull());
}

} // namespace

// This program runs the tests inside the program's own application object.
int main(int argc, char **argv)
{
    // Both settings come before the Application, because on Unix Qt's constructor calls setlocale
    // again from the environment, and LC_ALL takes precedence there over LANG and the other LC_
    // variables.
    qputenv("LC_ALL", "C.UTF-8");
    std::setlocale(LC_ALL, "C.UTF-8");
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
