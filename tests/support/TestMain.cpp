#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>

// Every test program runs with one QApplication and a fixed locale, so that
// sorting and formatting do not depend on the machine.
int main(int argc, char **argv)
{
    qputenv("LC_ALL", "C.UTF-8");
    std::setlocale(LC_ALL, "C.UTF-8");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
