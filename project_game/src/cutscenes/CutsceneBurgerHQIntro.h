// CutsceneBurgerHQIntro: chapter 10: the hero flies into an open portal and shrinks into it.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class CutsceneBurgerHQIntro : public ContextCutscene {
public:
    CutsceneBurgerHQIntro();

    EffectPortal* portal = nullptr;   // in scene
    SoundLoop loop;                   // the portal's hum
};
