#pragma once

#include "charts/geo/GeoPosition.h"

#include <QString>

#include <memory>
#include <optional>

// Coordinates of a projected coordinate system (UTM and the like) turned into WGS 84 latitude and
// longitude by PROJ. Each object has a PROJ context of its own: use it from one thread at a time.
class ProjectedCoordinates {
public:
    // definition: a WKT, or an authority code such as "EPSG:32632". Nothing with error set when
    // PROJ does not know it.
    static std::unique_ptr<ProjectedCoordinates> create(const QString& definition, QString* error = nullptr);
    ~ProjectedCoordinates();
    ProjectedCoordinates(const ProjectedCoordinates&) = delete;
    ProjectedCoordinates& operator=(const ProjectedCoordinates&) = delete;

    // x: easting, y: northing, in the system's own units.
    std::optional<GeoPosition> toPosition(double x, double y) const;

private:
    struct Proj;
    explicit ProjectedCoordinates(std::unique_ptr<Proj> proj);

    std::unique_ptr<Proj> m_proj;
};
