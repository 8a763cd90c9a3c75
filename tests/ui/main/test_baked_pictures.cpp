#include "ui/BakedPicture.h"
#include "ui/flight/FrmFS9Layout.h"
#include "ui/main/FrmMainLayout.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtTest>

#include <algorithm>

namespace {

// Every picture the windows show, with the size it is shown at on a screen of 96 dots per inch
// (15 twips to the pixel) when it is stretched: Image3 7680 x 1965 twips, Image1(2) 7650 x 8175.
const QList<QPair<QString, QSize>> Pictures = {
    {QStringLiteral("frmMain.ico"), {}},          {QStringLiteral("frmFS9.ico"), {}},
    {QStringLiteral("Image2.gif"), {}},           {QStringLiteral("Image3.jpg"), {512, 131}},
    {QStringLiteral("Image1_2.jpg"), {510, 545}}, {QStringLiteral("cmdElabora.ico"), {}},
    {QStringLiteral("cmdStampa.ico"), {}},        {QStringLiteral("cmdClean.ico"), {}},
    {QStringLiteral("cmdLink.ico"), {}},          {QStringLiteral("cmdExit.bmp"), {}},
    {QStringLiteral("cmdInfo.ico"), {}},          {QStringLiteral("Label4.cur"), {}},
};

} // namespace

// The windows read every picture from its baked form at 96 dots per inch; that form must exist
// for each of them and show exactly what Qt's own image reader makes of the file in assets/.
class TestBakedPictures : public QObject {
    Q_OBJECT

private slots:
    void theLayoutsShowNoOtherPicture() {
        QStringList shown = {QString::fromLatin1(FrmMainLayout::Icon), QString::fromLatin1(FrmFS9Layout::kIcon)};
        for (const FrmMainLayout::ControlSpec& row : FrmMainLayout::controls()) {
            if (*row.picture)
                shown << QString::fromLatin1(row.picture);
            if (*row.cursor)
                shown << QString::fromLatin1(row.cursor);
        }
        for (const QString& path : std::as_const(shown)) {
            const bool listed = std::any_of(Pictures.begin(), Pictures.end(), [&path](const auto& picture) {
                return QStringLiteral(":/assets/") + picture.first == path;
            });
            QVERIFY2(listed, qPrintable(path));
        }
    }

    void everyPictureIsBakedAsQtReadsTheFile() {
        for (const auto& [name, size] : Pictures) {
            const QString path = QStringLiteral(":/assets/") + name;
            const QString baked = BakedPicture::bakedPath(path, size);
            QVERIFY2(QFile::exists(baked), qPrintable(baked));
            const QImage read = BakedPicture::read(path, size);

            QImageReader reader(QStringLiteral(SKYFOLIO_ASSETS "/") + name);
            if (size.isValid())
                reader.setScaledSize(size);
            const QImage file = reader.read();
            QVERIFY2(!file.isNull(), qPrintable(name + QStringLiteral(": ") + reader.errorString()));
            QCOMPARE(read.size(), file.size());
            QVERIFY2(read.convertToFormat(QImage::Format_ARGB32) == file.convertToFormat(QImage::Format_ARGB32),
                     qPrintable(name));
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
