// CutsceneIntro1: the game's first scene: the galaxy map, two captions and a bubble naming the
// solar system.
#pragma once

#include "CutsceneGalaxyMap.h"

class CutsceneIntro1 : public CutsceneGalaxyMap {
public:
    CutsceneIntro1();
};
