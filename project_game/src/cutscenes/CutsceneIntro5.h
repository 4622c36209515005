// CutsceneIntro5: the hero comes out of a portal beside the egg cannon, talks in bubbles at the
// edge of the view while the cannon charges with a growing rumble and shakes, and flees left.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class EffectPortal;
class PuppetEggCannon;

class CutsceneIntro5 : public ContextCutscene {
public:
    CutsceneIntro5();

    EffectPortal* portal = nullptr;          // in scene
    SoundLoop loop;                          // the portal's hum
    SoundLoop rumbleLoop;                    // the cannon's rumble (fades first)
    PuppetEggCannon* cannonBack = nullptr;   // in scene
    PuppetEggCannon* cannonFront = nullptr;  // in scene
};
