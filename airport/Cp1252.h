#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the code page of airports.txt, to and from QString; see Windows1252 for the table.
namespace Cp1252 {

QString decode(QByteArrayView bytes);

// The Windows-1252 bytes of text, or false when a character has no byte in that code page
// (such a text can never equal anything read from the file).
bool encode(const QString& text, QByteArray& out);

} // namespace Cp1252
