// CutsceneBurgerHQ: chapter 10: the hero comes out of a portal among huge space burgers beside a
// sun; a long talk, then a supply droid comes in, a row of food bubbles passes and bursts one by
// one, and the droid leaves.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class PuppetDroid;

class CutsceneBurgerHQ : public ContextCutscene {
public:
    CutsceneBurgerHQ();

    EffectPortal* portal = nullptr;   // in scene from 1.1 s
    SoundLoop loop;                   // the portal's hum
    QelBase* bubbles = nullptr;       // in scene
    PuppetDroid* droid = nullptr;     // in scene from 107.1 s
    int32_t bursts = 0;
};
