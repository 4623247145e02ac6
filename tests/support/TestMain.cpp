#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>

// Every test program runs with one QApplication and a fixed locale, so that
// sorting and formatting do not depend on the machine. Without a platform
// named (as when CTest lists the tests), it runs offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    std::setlocale(LC_ALL, "C.UTF-8");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
