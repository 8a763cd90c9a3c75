#include "ui/BakedPicture.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>
#include <QResource>

#include <cstring>

namespace BakedPicture {

namespace {

constexpr char Magic[8] = {'S', 'K', 'Y', 'P', 'I', 'X', '0', '1'};

// Decoded pictures are kept in the screen's own format, so that showing one converts nothing.
QImage::Format bakedFormat(const QImage& image) {
    return image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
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
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        header.bytesPerLine < 4 * header.width ||
        resource.size() - static_cast<qint64>(sizeof header) <
            static_cast<qint64>(header.bytesPerLine) * static_cast<qint64>(header.height)) {
        return {};
    }
    const uchar* pixels = resource.data() + sizeof header;
    const QImage image(pixels, static_cast<int>(header.width), static_cast<int>(header.height),
                       static_cast<qsizetype>(header.bytesPerLine), format);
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
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    if (size.isValid()) {
        reader.setScaledSize(size);
    }
    const QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(bakedFormat(image));
}

bool write(const QImage& image, QIODevice& out) {
    Header header;
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.width = static_cast<quint32>(image.width());
    header.height = static_cast<quint32>(image.height());
    header.format = static_cast<quint32>(image.format());
    header.bytesPerLine = static_cast<quint32>(image.bytesPerLine());
    if (out.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header) {
        return false;
    }
    const auto bytes = static_cast<qint64>(image.sizeInBytes());
    return out.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes;
}

} // namespace BakedPicture
