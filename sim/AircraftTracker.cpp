#include "sim/AircraftTracker.h"

#include <numeric>

bool AircraftTracker::applyPosition(const FeedSource& source, const AircraftFix& update, Clock::time_point now) {
    if (m_state && source.key != m_holderKey && !isStale(now)) {
        ++m_ignored[static_cast<std::size_t>(Ignored::OtherSource)];
        return false;
    }
    const bool sameHolder = m_state && source.key == m_holderKey;
    // A source that reports no heading in its position (XGPS) keeps the one its XATT lines gave.
    const std::optional<double> heading = sameHolder && !update.headingDeg ? m_state->headingDeg : update.headingDeg;
    m_state = AircraftState{update, source.name, now};
    m_state->headingDeg = heading;
    m_holderKey = source.key;
    return true;
}

bool AircraftTracker::applyHeading(const FeedSource& source, double headingDeg) {
    if (!m_state) {
        return false;
    }
    if (source.key != m_holderKey) {
        ++m_ignored[static_cast<std::size_t>(Ignored::OtherSource)];
        return false;
    }
    // The position's age alone says whether the state is stale: a heading does not refresh it.
    m_state->headingDeg = headingDeg;
    return true;
}

void AircraftTracker::countRefused(SimPackets::Refusal why) {
    static_assert(static_cast<int>(SimPackets::Refusal::OutOfRange) == static_cast<int>(Ignored::OutOfRange));
    ++m_ignored[static_cast<std::size_t>(why)];
}

bool AircraftTracker::isStale(Clock::time_point now) const {
    return !m_state || now - m_state->time > m_staleAfter;
}

std::uint64_t AircraftTracker::ignoredTotal() const {
    return std::accumulate(m_ignored.begin(), m_ignored.end(), std::uint64_t{0});
}
