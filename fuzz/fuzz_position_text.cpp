// Input: text as a user types a position, or a hand georeference file. A position that is read lies
// on the earth and reads back the same from its decimal form; the points of a file that fit give a
// transform whose way back finds each point's position again.
#include "charts/geo/GeoTransform.h"
#include "charts/geo/HandGeoreference.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);
    if (const std::optional<GeoPosition> position = PositionText::parse(text)) {
        check(std::abs(position->latitude) <= 90 && std::abs(position->longitude) <= 180);
        const std::optional<GeoPosition> again = PositionText::parse(PositionText::decimal(*position));
        check(again && std::abs(again->latitude - position->latitude) < 1e-7 &&
              std::abs(again->longitude - position->longitude) < 1e-7);
    }
    PositionText::parseLatitude(text);
    PositionText::parseLongitude(text);

    const std::optional<HandGeoreference::Points> points = HandGeoreference::parse(bytes);
    if (!points) {
        return 0;
    }
    for (const auto& [page, controls] : *points) {
        check(page >= 0);
        const std::optional<GeoTransform> transform = HandGeoreference::fit(controls);
        if (!transform) {
            continue;
        }
        check(transform->residuals().size() == controls.size());
        for (const ControlPoint& control : controls) {
            const std::optional<QPointF> onPage = transform->toPage(control.position);
            check(onPage && std::isfinite(onPage->x()) && std::isfinite(onPage->y()));
            const GeoPosition back = transform->toPosition(*onPage);
            check(std::abs(back.latitude - control.position.latitude) < 1e-6);
            check(std::abs(LocalProjection::wrapped(back.longitude - control.position.longitude)) <
                  1e-6 / std::max(1e-3, std::cos(control.position.latitude * 3.14159265358979 / 180)));
        }
    }
    return 0;
}
