#pragma once

#include <string>
#include <string_view>

// airports.txt is 8-bit Windows-1252 text, the code page of the files users keep.
namespace Windows1252 {

// Writes the UTF-16 form of bytes to out, one unit for each byte: out holds bytes.size() units.
void decode(std::string_view bytes, char16_t* out);

// The Windows-1252 bytes of text, or false when a unit has no byte in that code page (such a text
// can never equal anything read from the file).
bool encode(std::u16string_view text, std::string& out);

} // namespace Windows1252
