#include "ui/BakedPicture.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>
#include <QResource>

#include <cstring>

namespace BakedPicture {

namespace {

constexpr char Magic[8] = {'S', 'K', 'Y', 'P', 'I', 'X', '0', '2'};
constexpr quint32 MaxColours = 256;

// Decoded pictures are kept in the least memory that holds their pixels exactly, and are painted
// as they are: with transparency in the screen's own format; opaque ones in three bytes a pixel
// rather than four; an opaque GIF at its own size, which has no more than 256 colours, indexed.
QImage::Format bakedFormat(const QImage& image, const QByteArray& fileFormat, bool scaled) {
    if (image.hasAlphaChannel()) {
        return QImage::Format_ARGB32_Premultiplied;
    }
    return fileFormat == "gif" && !scaled ? QImage::Format_Indexed8 : QImage::Format_RGB888;
}

int bytesPerPixel(QImage::Format format) {
    switch (format) {
    case QImage::Format_ARGB32_Premultiplied:
        return 4;
    case QImage::Format_RGB888:
        return 3;
    case QImage::Format_Indexed8:
        return 1;
    default:
        return 0;
    }
}

QImage fromResource(const QString& resourcePath) {
    const QResource resource(resourcePath);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() < static_cast<qint64>(sizeof(Header))) {
        return {};
    }
    Header header;
    std::memcpy(&header, resource.data(), sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    const int pixelBytes = bytesPerPixel(format);
    const bool indexed = format == QImage::Format_Indexed8;
    const qint64 tableBytes = static_cast<qint64>(header.colours) * static_cast<qint64>(sizeof(QRgb));
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0 || pixelBytes == 0 ||
        header.bytesPerLine < static_cast<quint64>(pixelBytes) * header.width ||
        (indexed ? header.colours == 0 || header.colours > MaxColours : header.colours != 0) ||
        resource.size() - static_cast<qint64>(sizeof header) - tableBytes <
            static_cast<qint64>(header.bytesPerLine) * static_cast<qint64>(header.height)) {
        return {};
    }
    const uchar* table = resource.data() + sizeof header;
    const uchar* pixels = table + tableBytes;
    QImage image(pixels, static_cast<int>(header.width), static_cast<int>(header.height),
                 static_cast<qsizetype>(header.bytesPerLine), format);
    if (indexed) {
        QList<QRgb> colours(header.colours);
        std::memcpy(colours.data(), table, static_cast<size_t>(tableBytes));
        image.setColorTable(colours);
    }
    // The bytes live in the program's read-only data for as long as it runs; rows that are not
    // on a 4-byte boundary are copied, as an image needs them to be.
    return reinterpret_cast<quintptr>(pixels) % 4 == 0 ? image : image.copy();
}

} // namespace

QString bakedPath(const QString& path, QSize size) {
    QString name = QStringLiteral(":/pixels/") + QFileInfo(path).fileName();
    if (size.isValid()) {
        name += QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    }
    return name;
}

QImage read(const QString& path, QSize size) {
    if (QImage baked = fromResource(bakedPath(path, size)); !baked.isNull()) {
        return baked;
    }
    return decode(path, size);
}

QImage decode(const QString& path, QSize size) {
    // Not sniffing the content spares loading every image plugin to ask each whether it knows the
    // bytes (a bitmap is a format built into Qt that no plugin claims).
    QImageReader reader(path);
    reader.setAutoDetectImageFormat(false);
    const QByteArray fileFormat = QFileInfo(path).suffix().toLower().toLatin1();
    reader.setFormat(fileFormat);
    if (size.isValid()) {
        reader.setScaledSize(size);
    }
    const QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(bakedFormat(image, fileFormat, size.isValid()));
}

bool write(const QImage& image, QIODevice& out) {
    Header header;
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.width = static_cast<quint32>(image.width());
    header.height = static_cast<quint32>(image.height());
    header.format = static_cast<quint32>(image.format());
    header.bytesPerLine = static_cast<quint32>(image.bytesPerLine());
    const QList<QRgb> colours = image.colorTable();
    header.colours = static_cast<quint32>(colours.size());
    const auto tableBytes = static_cast<qint64>(colours.size() * sizeof(QRgb));
    if (out.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header ||
        out.write(reinterpret_cast<const char*>(colours.constData()), tableBytes) != tableBytes) {
        return false;
    }
    const auto bytes = static_cast<qint64>(image.sizeInBytes());
    return out.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes;
}

} // namespace BakedPicture
