// A second start-up reference, shown beside the first: the minimal window with 200 plain labels of
// text in the desktop's font, as many as the main window has controls. Text alone (the font
// configuration, the font database and a font's first glyphs) costs a window more than its widgets.
#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

constexpr int Labels = 200;
constexpr int Columns = 4;

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Reference window"));
    window.resize(840, 870);
    for (int i = 0; i < Labels; ++i) {
        auto* label = new QLabel(QStringLiteral("Runway %1").arg(i), &window);
        label->setGeometry(10 + (i % Columns) * 205, 10 + (i / Columns) * 17, 200, 16);
    }
    window.show();
    return QApplication::exec();
}
