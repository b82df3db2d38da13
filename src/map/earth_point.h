#pragma once

namespace quillmark {

/// A place on the earth in degrees: latitude north positive (-90 to 90), longitude east
/// positive (-180 to 180).
struct EarthPoint {
    double latitude = 0;
    double longitude = 0;
};

}  // namespace quillmark
