// CutsceneEggCity: chapter 6: near a black hole the hero arrives with a rumble; a planet-sized egg
// city slides into view, bobbing, and chickens pour out of it towards the ship.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class CutsceneEggCity : public ContextCutscene {
public:
    CutsceneEggCity();

    QelBase* flock = nullptr;      // a child of the context
    Renderable* city = nullptr;    // a child of the context
    Vector cityBase;
    double spawnTimer = 0.0;
    double spawnInterval = 0.1;
    SoundLoop loop;                // the rumble
};
