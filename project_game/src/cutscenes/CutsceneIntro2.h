// CutsceneIntro2: over Earth the hero flies past the space burger while captions set the scene,
// orders an enormous meal, and meets the second pilot, who comes through a portal; after their
// talk both fly into the portal, which closes.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class EffectPortal;

class CutsceneIntro2 : public ContextCutscene {
public:
    CutsceneIntro2();

    EffectPortal* portal = nullptr;   // in scene
    SoundLoop loop;                   // the portal's hum
};
