#pragma once

// The 175 numbered data slots of the main window. A slot's number alone decides which field of a
// record it shows; see RecordLookup for the rule that fills them.
namespace Slots {
inline constexpr int Count = 175;
// The airport name; also where a failed lookup says so.
inline constexpr int Name = 1;
inline constexpr int Longitude = 2;
inline constexpr int Latitude = 3;
inline constexpr int Height = 4;
// First slot of the runway table; runway r, field f is slot FirstRunway + 12 r + f.
inline constexpr int FirstRunway = 6;
inline constexpr int RunwayFields = 12;
inline constexpr int MaxRunways = 14;
// Chart messages under the category options.
inline constexpr int Message = 174;

constexpr int runwaySlot(int row, int field) {
    return FirstRunway + RunwayFields * row + field;
}
} // namespace Slots
