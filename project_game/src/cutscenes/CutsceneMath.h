// Constants and the route point the cutscene scripts share.
#pragma once

namespace cutscene {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;
// A point of a map route with its tangent, in map units (scaled by 3.125 when added).
struct RoutePoint {
    float x, y, tx, ty;
};
constexpr float kRouteScale = 3.125f;
}  // namespace cutscene
