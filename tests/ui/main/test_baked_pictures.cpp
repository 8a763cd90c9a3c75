#include "ui/BakedPicture.h"
#include "ui/Twips.h"
#include "ui/main/FrmMainLayout.h"

#include <QFile>
#include <QtTest>

// The main window's large pictures are read from their baked form at 96 dots per inch; that form
// must exist for every one of them and show exactly what decoding the file shows.
class TestBakedPictures : public QObject {
    Q_OBJECT

private slots:
    void everyLargePictureIsBakedAsItIsDecoded() {
        int pictures = 0;
        for (const FrmMainLayout::ControlSpec& row : FrmMainLayout::controls()) {
            if (row.kind != FrmMainLayout::Kind::Picture) {
                continue;
            }
            ++pictures;
            const QString path = QString::fromLatin1(row.picture);
            const QSize size = row.stretch ? Twips::toPixels(0, 0, row.width, row.height, 96.0).size() : QSize();
            const QString baked = BakedPicture::bakedPath(path, size);
            QVERIFY2(QFile::exists(baked), qPrintable(baked));
            const QImage read = BakedPicture::read(path, size);
            const QImage decoded = BakedPicture::decode(path, size);
            QVERIFY(!decoded.isNull());
            QCOMPARE(read.size(), decoded.size());
            QCOMPARE(read.format(), decoded.format());
            QVERIFY2(read == decoded, qPrintable(path));
        }
        QVERIFY(pictures > 0);
    }

    void atAnotherSizeThePictureIsDecoded() {
        const QImage image = BakedPicture::read(QStringLiteral(":/assets/Image3.jpg"), QSize(300, 77));
        QCOMPARE(image.size(), QSize(300, 77));
        QVERIFY(!QFile::exists(BakedPicture::bakedPath(QStringLiteral(":/assets/Image3.jpg"), QSize(300, 77))));
    }
};

QTEST_MAIN(TestBakedPictures)
#include "test_baked_pictures.moc"
