#pragma once

#include <QByteArrayView>
#include <QString>

// airports.txt is 8-bit Windows-1252 text, the code page of the files users keep.
namespace Cp1252 {

QString decode(QByteArrayView bytes);

// The Windows-1252 bytes of text, or false when a character has no byte in that code page
// (such a text can never equal anything read from the file).
bool encode(const QString& text, QByteArray& out);

} // namespace Cp1252
