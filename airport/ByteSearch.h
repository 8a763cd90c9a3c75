#pragma once

#include <QByteArrayView>

// Finding a run of bytes in a large block, such as a read of airports.txt.
namespace ByteSearch {

// Position of the first occurrence of needle in haystack, or -1 when there is none (also for an
// empty needle). Looks at 16 bytes at a time for the needle's first and last byte together, and
// compares the whole needle only where both are in place.
qsizetype indexOf(QByteArrayView haystack, QByteArrayView needle);

} // namespace ByteSearch
