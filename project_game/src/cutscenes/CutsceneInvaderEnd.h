// CutsceneInvaderEnd: chapter 8: the hero flies into an open portal, shrinks into it spinning,
// and the portal closes.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class CutsceneInvaderEnd : public ContextCutscene {
public:
    CutsceneInvaderEnd();

    EffectPortal* portal = nullptr;   // in scene
    SoundLoop loop;                   // the portal's hum
};
