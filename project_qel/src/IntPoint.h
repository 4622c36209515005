// IntPoint: a pixel position (x, y), y growing downwards; the destination of image and texture
// copies.
#pragma once

#include <cstdint>

struct IntPoint {
    int32_t x = 0;
    int32_t y = 0;

    IntPoint() = default;
    IntPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    bool operator==(const IntPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const IntPoint& o) const { return !(*this == o); }
};
