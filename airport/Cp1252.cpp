/*
 * Bridges QString and QByteArray to the std-based Windows1252 routines, which work on char16_t and
 * std::string.
 */
#include "airport/Cp1252.h"

#include "airport/lookup/Windows1252.h"

#include <QStringView>

#include <string>

namespace Cp1252 {

QString decode(QByteArrayView bytes) {
    // Each byte decodes to exactly one UTF-16 unit, so the string is sized to the byte count up
    // front and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    // QChar is one UTF-16 unit.
    Windows1252::decode(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())),
                        reinterpret_cast<char16_t*>(text.data()));
    return text;
}

bool encode(const QString& text, QByteArray& out) {
    std::string bytes;
    const bool encoded = Windows1252::encode(
        std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())), bytes);
    out = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return encoded;
}

} // namespace Cp1252
