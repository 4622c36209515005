// Ladder: the dashed ribbon that traces a route on the galaxy map from its start to a distance
// along it, as wide as the ribbon picture is high, repeating the picture along its length.
#pragma once

#include "Renderable.h"

class BezierPath;
class Quad;

class Ladder : public Renderable {
public:
    static constexpr float STEP = 12.0f;

    Ladder();
    // Rebuilds the ribbon from the route's start up to the distance.
    void update(const BezierPath& route, float distance);

    Quad* strip = nullptr;   // the renderable's own skin
};
