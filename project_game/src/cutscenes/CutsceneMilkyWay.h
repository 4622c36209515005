// CutsceneMilkyWay: chapter 11: the hero comes out of a portal beside a sun, looks around, talks
// with the captions and looks around again with four whistles.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class CutsceneMilkyWay : public ContextCutscene {
public:
    CutsceneMilkyWay();

    EffectPortal* portal = nullptr;   // in scene from 1.1 s
    SoundLoop loop;                   // the portal's hum
};
