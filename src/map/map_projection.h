#pragma once

#include "map/earth_point.h"

namespace quillmark {

/// A point on a drawn map, x to the right and y down from its top-left corner.
struct PlanePoint {
    double x = 0;
    double y = 0;
};

/// Where a place falls on an equirectangular world map `width` by `height`: the left edge is
/// 180 degrees west, the top edge the north pole, and a degree is as long across as down when
/// the map is twice as wide as high.
PlanePoint ProjectEquirectangular(const EarthPoint& point, double width, double height);

}  // namespace quillmark
