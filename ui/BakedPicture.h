#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// The windows' pictures are JPEG, GIF, icon and bitmap files compiled into the program. Decoding
// them is most of the work of making the main window, so the build also stores each picture
// decoded at the size it is shown on a screen of 96 dots per inch, under
// ":/pixels/<name>" (shown at its own size) or ":/pixels/<name>@<width>x<height>" (stretched),
// uncompressed. Reading such a picture is only pointing an image at those bytes.
namespace BakedPicture {

// Leads the pixels. An indexed picture's colour table follows it, `colours` QRgb values (none for
// other formats); then the rows, each bytesPerLine long.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    quint32 format;
    quint32 bytesPerLine;
    quint32 colours;
};

// The picture at `path` (":/assets/<name>"), at `size` or at its own size when `size` is empty:
// the baked one when the build made it, decoded from the file otherwise.
QImage read(const QString& path, QSize size = {});

// Decodes the picture file at `path`, at `size` or at its own size, in the format its name gives.
QImage decode(const QString& path, QSize size = {});

// Where read() looks for the baked form of `path` at `size`.
QString bakedPath(const QString& path, QSize size);

// Writes `image` in the baked form; false when the device fails.
bool write(const QImage& image, QIODevice& out);

} // namespace BakedPicture
