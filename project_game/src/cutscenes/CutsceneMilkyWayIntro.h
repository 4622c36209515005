// CutsceneMilkyWayIntro: chapter 11: the hero flies into an open portal and shrinks into it.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class CutsceneMilkyWayIntro : public ContextCutscene {
public:
    CutsceneMilkyWayIntro();

    EffectPortal* portal = nullptr;   // in scene
    SoundLoop loop;                   // the portal's hum
};
