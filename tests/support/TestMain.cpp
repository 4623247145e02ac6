#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>

// Every test program runs with one QApplication, a fixed locale and a
// configuration folder of its own, so that sorting, formatting and the
// window's remembered geometry do not depend on the machine;
// QUORVEL_TEST_LC_ALL names another locale for a run that proves an order
// independent of it. Without a platform named (as when CTest lists the tests),
// it runs offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray locale = qEnvironmentVariableIsEmpty("QUORVEL_TEST_LC_ALL") ? QByteArray("C.UTF-8")
                                                                                 : qgetenv("QUORVEL_TEST_LC_ALL");
    qputenv("LC_ALL", locale);
    std::setlocale(LC_ALL, locale.constData());
    // Whatever a test leaves in the user's configuration folder (the main
    // window's size and place) goes to a folder of this run.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
