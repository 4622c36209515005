// CutsceneSolarSystem: chapter 12: the hero arrives beside a planet while the egg cannon slowly
// closes in from the right; the music turns to the cannon's theme and the last words follow.
#pragma once

#include "ContextCutscene.h"

class PuppetEggCannon;

class CutsceneSolarSystem : public ContextCutscene {
public:
    CutsceneSolarSystem();

    PuppetEggCannon* cannonBack = nullptr;   // in scene
    PuppetEggCannon* cannonFront = nullptr;  // in scene
};
