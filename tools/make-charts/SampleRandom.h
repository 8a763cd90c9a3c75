#pragma once

#include <QString>

#include <cstdint>

// A small repeatable generator, seeded by an airport code, so that the invented parts of a
// chart (obstacles, fix names) come out the same every time the library is made.
class SampleRandom {
public:
    explicit SampleRandom(const QString& seed) {
        for (const QChar ch : seed) {
            m_state = (m_state ^ ch.unicode()) * 16777619u;
        }
    }

    // A number in [low, high).
    double between(double low, double high) {
        m_state = m_state * 1664525u + 1013904223u;
        return low + (high - low) * ((m_state >> 8) / 16777216.0);
    }

private:
    std::uint32_t m_state = 2166136261u;
};
