// The start-up reference: a minimal Qt Widgets program that shows one window of the main
// window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Reference window"));
    window.resize(840, 870);
    window.show();
    return QApplication::exec();
}
