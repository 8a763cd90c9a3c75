// The memory reference: a minimal Qt program that shows one chart in a QPdfView, all pages fitted
// to the width as the in-flight window shows it.
//   minimal_pdf_view FILE.PDF
#include <QApplication>
#include <QPdfDocument>
#include <QPdfView>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        return 2;
    }
    QPdfDocument document;
    document.load(QString::fromLocal8Bit(argv[1]));
    QPdfView view;
    view.setDocument(&document);
    view.setPageMode(QPdfView::PageMode::MultiPage);
    view.setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view.resize(506, 626);
    view.show();
    return QApplication::exec();
}
