#pragma once

#include <QString>

#include <optional>

// A latitude or longitude as a chart prints it beside its graticule: "42°23'N", "N41 48",
// "071°00'W", "E012 14.0", "37°38'30\"N", "122 24’ W", "N47°". Degrees with minutes (and seconds)
// or a degree sign; the hemisphere letter before or after, or none (then the axis is not known).
struct GraticuleLabel {
    enum class Axis { Latitude, Longitude, Unknown };

    Axis axis = Axis::Unknown;
    // Degrees, north and east positive; without a hemisphere, positive.
    double degrees = 0;

    // The label the whole text is, or nothing.
    static std::optional<GraticuleLabel> parse(const QString& text);
    // The label with a hemisphere letter found apart from it ("N", "w").
    std::optional<GraticuleLabel> withHemisphere(QChar letter) const;
};
