// bake-pictures OUTPUT PICTURE [WIDTHxHEIGHT]
//
// Decodes one of the program's pictures, at its own size or at the given one, into the form that
// the windows read at start-up without decoding anything (ui/BakedPicture.h): its header, an
// indexed picture's colour table, then the rows of pixels.
#include "ui/BakedPicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: bake-pictures OUTPUT PICTURE [WIDTHxHEIGHT]\n");
        return 2;
    }
    QSize size;
    if (args.size() == 4) {
        const auto match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(args[3]);
        if (!match.hasMatch()) {
            std::fprintf(stderr, "bake-pictures: not a size: %s\n", qPrintable(args[3]));
            return 2;
        }
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    const QImage image = BakedPicture::decode(args[2], size);
    if (image.isNull()) {
        std::fprintf(stderr, "bake-pictures: cannot read %s\n", qPrintable(args[2]));
        return 1;
    }
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || !BakedPicture::write(image, out)) {
        std::fprintf(stderr, "bake-pictures: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
