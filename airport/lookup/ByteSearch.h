#pragma once

#include <cstddef>
#include <string_view>

// Finding a run of bytes in a large block, such as a read of airports.txt.
namespace ByteSearch {

// Position of the first occurrence of needle in haystack, or std::string_view::npos when there is
// none (also for an empty needle). Looks at 64 bytes at a time, as four blocks of 16, for the
// needle's first and last byte together, and compares the whole needle only where both are in place.
std::size_t indexOf(std::string_view haystack, std::string_view needle);

} // namespace ByteSearch
