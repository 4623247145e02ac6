#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>

// Every test program runs with one QApplication and a fixed locale, so that
// sorting and formatting do not depend on the machine; QUORVEL_TEST_LC_ALL
// names another one for a run that proves an order independent of it.
// Without a platform named (as when CTest lists the tests), it runs offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray locale = qEnvironmentVariableIsEmpty("QUORVEL_TEST_LC_ALL") ? QByteArray("C.UTF-8")
                                                                                 : qgetenv("QUORVEL_TEST_LC_ALL");
    qputenv("LC_ALL", locale);
    std::setlocale(LC_ALL, locale.constData());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
