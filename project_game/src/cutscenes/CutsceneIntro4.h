// CutsceneIntro4: the camera pans across a foreign galaxy with two suns, a battle station and a
// planet to the egg cannon amid two flocks of chickens; a small portal opens near the cannon.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class EffectPortal;

class CutsceneIntro4 : public ContextCutscene {
public:
    CutsceneIntro4();
    // A flock of n chickens around (cx, cy): radius from r0 shrinking by dr, scale from s0 growing
    // by ds, each with its own tilt; draws in the order the scenes rely on.
    static void addFlock(QelBase* group, int32_t n, float cx, float cy, float r0, float dr, float s0, float ds,
                         bool drawSpeed);

    EffectPortal* portal = nullptr;   // in scene
    SoundLoop loop;                   // the portal's hum
};
