#pragma once

#include "sim/AircraftState.h"
#include "sim/FeedSource.h"
#include "sim/Packets.h"
#include "sim/SimDefaults.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Merges the sources' updates into one aircraft state, and counts what it ignores.
//
// The rule for several sources: the source whose position arrived first holds the state; the others'
// updates are ignored and counted until the holder has sent nothing for the stale time, and then
// the next source to send a position takes the state over. So two simulators sending at once never
// make the aircraft jump between them. A heading (XATT) is taken only from the holder; a heading
// before any position has nothing to belong to and is dropped uncounted.
// Not thread-safe: one thread feeds and reads it.
class AircraftTracker {
public:
    using Clock = std::chrono::steady_clock;
    // Reads the clock: the link's sources take the time from one of these, which tests replace.
    using Now = std::function<Clock::time_point()>;
    // Why an update or a datagram was ignored: the parsers' refusals, then a second source (its
    // positions, or a second X-Plane's beacon), a beacon of anything but an X-Plane master, and an
    // answer from anyone but the X-Plane subscribed to.
    enum class Ignored { Short, Long, Garbled, UnknownKind, OutOfRange, OtherSource, NotMaster, Stranger, Count };

    explicit AircraftTracker(Clock::duration staleAfter = SimDefaults::StaleAfter) : m_staleAfter(staleAfter) {}

    // True when the update moved the state (it came from the holder, or it made its source the holder).
    bool applyPosition(const FeedSource& source, const AircraftFix& update, Clock::time_point now);
    // True when the heading went into the state.
    bool applyHeading(const FeedSource& source, double headingDeg);
    // Counts a datagram a parser refused.
    void countRefused(SimPackets::Refusal why);
    // Counts a datagram the link's rules turned away.
    void countIgnored(Ignored why) { ++m_ignored[static_cast<std::size_t>(why)]; }

    // Nothing until a first position has arrived; afterwards the last state, stale or not.
    const std::optional<AircraftState>& state() const { return m_state; }
    // True when there is no state or its holder has sent nothing for the stale time.
    bool isStale(Clock::time_point now) const;
    Clock::duration staleAfter() const { return m_staleAfter; }

    std::uint64_t ignored(Ignored why) const { return m_ignored[static_cast<std::size_t>(why)]; }
    // Everything ignored, whatever the reason.
    std::uint64_t ignoredTotal() const;

private:
    Clock::duration m_staleAfter;
    std::optional<AircraftState> m_state;
    std::string m_holderKey;
    std::array<std::uint64_t, static_cast<std::size_t>(Ignored::Count)> m_ignored{};
};
