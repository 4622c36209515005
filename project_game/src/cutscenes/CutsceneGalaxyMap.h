// CutsceneGalaxyMap: the base of the scenes on the map of the galaxy: the twinkling galaxy is the
// first thing in the scene.
#pragma once

#include <cstddef>

#include "ContextCutscene.h"
#include "CutsceneMath.h"

class BezierPath;

class CutsceneGalaxyMap : public ContextCutscene {
public:
    CutsceneGalaxyMap();
    // W2: the screen width made even.
    static int32_t evenWidth() { return 2 * (screenW() / 2); }
    // Adds the points to the route, positions and tangents scaled to the map.
    static void addRoute(BezierPath& route, const cutscene::RoutePoint* points, size_t count);
};
