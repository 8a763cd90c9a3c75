#include "ui/BakedPicture.h"
#include "ui/Twips.h"
#include "ui/flight/FrmFS9Layout.h"
#include "ui/main/FrmMainLayout.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtTest>

// The windows read every picture from its baked form at 96 dots per inch; that form must exist
// for each of them and show exactly what decoding the file shows.
class TestBakedPictures : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsBakedAsItIsDecoded() {
        QList<QPair<QString, QSize>> pictures = {{QString::fromLatin1(FrmMainLayout::Icon), {}},
                                                 {QString::fromLatin1(FrmFS9Layout::kIcon), {}}};
        for (const FrmMainLayout::ControlSpec& row : FrmMainLayout::controls()) {
            if (*row.picture) {
                const bool stretched = row.kind == FrmMainLayout::Kind::Picture && row.stretch;
                pictures.append({QString::fromLatin1(row.picture),
                                 stretched ? Twips::toPixels(0, 0, row.width, row.height, 96.0).size() : QSize()});
            }
            if (*row.cursor) {
                pictures.append({QString::fromLatin1(row.cursor), {}});
            }
        }
        for (const auto& [path, size] : std::as_const(pictures)) {
            const QString baked = BakedPicture::bakedPath(path, size);
            QVERIFY2(QFile::exists(baked), qPrintable(baked));
            const QImage read = BakedPicture::read(path, size);
            const QImage decoded = BakedPicture::decode(path, size);
            QVERIFY2(!decoded.isNull(), qPrintable(path));
            QCOMPARE(read.size(), decoded.size());
            QCOMPARE(read.format(), decoded.format());
            QVERIFY2(read == decoded, qPrintable(path));
            // Read in place: the pixels are the program's own bytes, not a copy of them.
            const QResource resource(baked);
            QVERIFY2(read.constBits() > resource.data() && read.constBits() < resource.data() + resource.size(),
                     qPrintable(baked));
        }
    }

    // A GIF is kept indexed, with exactly the colours its file gives each pixel.
    void aGifIsIndexedWithItsOwnColours() {
        const QString path = QStringLiteral(":/assets/Image2.gif");
        const QImage image = BakedPicture::read(path);
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QImageReader reader(path);
        const QImage file = reader.read();
        QVERIFY(!file.isNull());
        QVERIFY(image.convertToFormat(QImage::Format_ARGB32) == file.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(QPixmap::fromImage(image, Qt::NoFormatConversion).toImage().format(), QImage::Format_Indexed8);
    }

    void atAnotherSizeThePictureIsDecoded() {
        const QImage image = BakedPicture::read(QStringLiteral(":/assets/Image3.jpg"), QSize(300, 77));
        QCOMPARE(image.size(), QSize(300, 77));
        QVERIFY(!QFile::exists(BakedPicture::bakedPath(QStringLiteral(":/assets/Image3.jpg"), QSize(300, 77))));
    }
};

QTEST_MAIN(TestBakedPictures)
#include "test_baked_pictures.moc"
