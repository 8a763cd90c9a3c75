/*
 * Gathers one X-Plane's RREF values across replies into a table indexed like the subscriptions,
 * and turns that table into an aircraft fix. take checks a whole reply before it stores any of it,
 * so the table only ever holds finite values within their ranges. position reads whatever has
 * arrived so far, keeping the latest value for each index.
 */
#include "sim/XPlaneFrame.h"

#include <cmath>

namespace {

struct Range {
    double low;
    double high;
};

// The values each dataref may take, by index.
constexpr std::array<Range, XPlaneDatarefs::Count> Ranges = {{
    {-90, 90},
    {-180, 180},
    {-500, 30000},
    {-360, 360},
    {0, 1000},
    {0, 1},
    {-360, 360},
}};

} // namespace

std::optional<SimPackets::Refusal> XPlaneFrame::take(const std::vector<SimPackets::RrefValue>& values) {
    for (const SimPackets::RrefValue& pair : values) {
        // An index outside the table means the reply does not answer these subscriptions.
        if (pair.index < 0 || pair.index >= XPlaneDatarefs::Count) {
            return SimPackets::Refusal::Garbled;
        }
        const Range range = Ranges[static_cast<std::size_t>(pair.index)];
        // isfinite is needed because NaN fails every comparison and would otherwise pass the range
        // test.
        if (!std::isfinite(pair.value) || pair.value < range.low || pair.value > range.high) {
            return SimPackets::Refusal::OutOfRange;
        }
    }
    // Values are stored only after every pair has passed, so a refused reply changes nothing; a
    // repeated index in one reply keeps its last value.
    for (const SimPackets::RrefValue& pair : values) {
        m_values[static_cast<std::size_t>(pair.index)] = pair.value;
    }
    return std::nullopt;
}

std::optional<AircraftFix> XPlaneFrame::position() const {
    using namespace XPlaneDatarefs;
    if (!m_values[Latitude] || !m_values[Longitude]) {
        return std::nullopt;
    }
    AircraftFix update;
    update.latitude = *m_values[Latitude];
    update.longitude = *m_values[Longitude];
    // Metres divided by metres per foot give feet; a missing elevation becomes 0 ft.
    update.altitudeFt = m_values[Elevation].value_or(0) / SimPackets::MetresPerFoot;
    if (m_values[Track]) {
        update.trackDeg = SimPackets::normalisedDegrees(*m_values[Track]);
    }
    if (m_values[TruePsi]) {
        update.headingDeg = SimPackets::normalisedDegrees(*m_values[TruePsi]);
    }
    update.groundSpeedKt = m_values[GroundSpeed].value_or(0) / SimPackets::MetresPerSecondPerKnot;
    if (m_values[OnGround]) {
        update.onGround = *m_values[OnGround] >= 0.5;
    }
    return update;
}
