/*
 * Wraps a PROJ context and one transformation from the given coordinate system to EPSG:4326.
 * create builds both once and returns an object only when the transformation exists; toPosition
 * then reuses it for each easting and northing. The Proj holder owns both handles and frees them
 * together.
 */
#include "charts/geo/ProjectedCoordinates.h"

#include "charts/geo/LocalProjection.h"

#include <proj.h>

#include <cmath>

struct ProjectedCoordinates::Proj {
    PJ_CONTEXT* context = nullptr;
    PJ* transformation = nullptr;

    // The transformation is destroyed before the context it was created in.
    ~Proj() {
        proj_destroy(transformation);
        proj_context_destroy(context);
    }
};

ProjectedCoordinates::ProjectedCoordinates(std::unique_ptr<Proj> proj) : m_proj(std::move(proj)) {}

ProjectedCoordinates::~ProjectedCoordinates() = default;

std::unique_ptr<ProjectedCoordinates> ProjectedCoordinates::create(const QString& definition, QString* error) {
    auto proj = std::make_unique<Proj>();
    proj->context = proj_context_create();
    // Quiet: a definition PROJ cannot read is an answer, not a message on the terminal.
    proj_log_level(proj->context, PJ_LOG_NONE);
    PJ* raw = proj_create_crs_to_crs(proj->context, definition.toUtf8().constData(), "EPSG:4326", nullptr);
    if (raw) {
        // Easting and northing in, longitude and latitude out, whatever the systems' axis order.
        proj->transformation = proj_normalize_for_visualization(proj->context, raw);
        // Normalizing yields a separate PJ, so the original is freed here whether or not
        // normalizing succeeded.
        proj_destroy(raw);
    }
    // Reached when either creating or normalizing failed; the message comes from the context's
    // last error number.
    if (!proj->transformation) {
        if (error) {
            *error = QStringLiteral("PROJ does not know the coordinate system: ") +
                     QString::fromUtf8(proj_context_errno_string(proj->context, proj_context_errno(proj->context)));
        }
        return nullptr;
    }
    return std::unique_ptr<ProjectedCoordinates>(new ProjectedCoordinates(std::move(proj)));
}

std::optional<GeoPosition> ProjectedCoordinates::toPosition(double x, double y) const {
    const PJ_COORD out = proj_trans(m_proj->transformation, PJ_FWD, proj_coord(x, y, 0, 0));
    const double longitude = out.xy.x;
    const double latitude = out.xy.y;
    // Non-finite output, a latitude beyond ±90 or a longitude beyond ±360 gives nothing rather
    // than a position; an accepted longitude is passed through LocalProjection::wrapped.
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || std::abs(latitude) > 90 || std::abs(longitude) > 360) {
        return std::nullopt;
    }
    return GeoPosition{latitude, LocalProjection::wrapped(longitude)};
}
