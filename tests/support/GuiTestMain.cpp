// main() of the GoogleTest programs that draw or read text (QPdfWriter, QPdfDocument): a
// QGuiApplication for the whole run, made and destroyed on main's stack, so that Qt frees its font
// engines before the program ends.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
