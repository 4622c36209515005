// CutsceneIntro3: the third opening scene: the ship flies a long wandering route backwards across
// the map, from the solar system to the far side of the galaxy.
#pragma once

#include "BezierPath.h"
#include "CutsceneGalaxyMap.h"

class CutsceneIntro3 : public CutsceneGalaxyMap {
public:
    CutsceneIntro3();

    BezierPath route;
};
