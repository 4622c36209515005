// CutsceneGalaxyMapMarker: a chapter's map: the ship waits at its stop for 4 s, travels 8 s along
// the route to the next stop while the camera pans after it and the ribbon grows behind it, rests,
// and the ring grows in; it ends at 16 s. Visited stops carry markers and planet names.
#pragma once

#include <cstdint>

#include "BezierPath.h"
#include "CutsceneGalaxyMap.h"
#include "InterpolatedValue.h"

class Ladder;
class SoundStream;

class CutsceneGalaxyMapMarker : public CutsceneGalaxyMap {
public:
    static constexpr int32_t STOPS = 12;

    CutsceneGalaxyMapMarker(int32_t index, int32_t spin, SoundStream* music);
    ~CutsceneGalaxyMapMarker() override;

    void onStateChange() override;

    // The map's route and the share of its length at which each stop lies (stop 11 at its end).
    static void buildRoute(BezierPath& route);
    static float stopShare(int32_t stop);
    // The camera's x for a route x: limited to [-W2, W2] and truncated.
    static float cameraX(float routeX);
    // The number of markers and names shown for a starting index.
    static bool hasMarker(int32_t stop, int32_t index) { return stop <= index + 1 || stop == STOPS - 1; }

    BezierPath route;
    float stops[STOPS] = {};
    Ladder* ladder = nullptr;   // in scene
    InterpolatedValue travel{6, true, false, 0.125f};
    uint8_t bSpin = 0;
    int32_t stopIndex = 0;
    int32_t markerCount = 0;
    int32_t nameCount = 0;
};
