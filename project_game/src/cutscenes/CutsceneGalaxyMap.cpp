// CutsceneGalaxyMap: the galaxy backdrop.
#include "CutsceneGalaxyMap.h"

#include "BezierPath.h"
#include "Galaxy.h"

CutsceneGalaxyMap::CutsceneGalaxyMap() {
    sceneName = L"CutsceneGalaxyMap";
    // No backdrop behind the map: the space around the galaxy picture is black, whatever the
    // frame was cleared to before (outside release mode that is red).
    clearColor = 0xff000000u;
    scene->addTail(new Galaxy());
}

void CutsceneGalaxyMap::addRoute(BezierPath& route, const cutscene::RoutePoint* points, size_t count) {
    const float k = cutscene::kRouteScale;
    for (size_t i = 0; i < count; ++i)
        route.addPoint(Vector(points[i].x * k, points[i].y * k, 0.0f), 0.0f,
                       Vector(points[i].tx * k, points[i].ty * k, 0.0f), 0.0f);
}
