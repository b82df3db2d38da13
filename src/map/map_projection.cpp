/*
 * Scales degrees linearly to the map's size; latitude 0, longitude 0 lands mid-map.
 */
#include "map/map_projection.h"

namespace quillmark {

PlanePoint ProjectEquirectangular(const EarthPoint& point, double width, double height) {
    return {(point.longitude + 180.0) / 360.0 * width, (90.0 - point.latitude) / 180.0 * height};
}

}  // namespace quillmark
