// CutsceneSupernova: chapter 8: a portal throws out the hero; far to the right a dying star pulses
// ever stronger while the captions and the pilot talk; at the end it explodes in rings and a flash.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class EffectSupernovaPlanet;

class CutsceneSupernova : public ContextCutscene {
public:
    CutsceneSupernova();

    // A blast sound: "supernovaBlast" at the pitch and volume, played out.
    static void blast(float pitch, float volume);

    EffectPortal* portal = nullptr;            // in scene from 1.1 s
    SoundLoop loop;                            // the portal's hum
    EffectSupernovaPlanet* planet = nullptr;   // in scene
    double blastTimer = 0.0;
    double blastInterval = 1.0;
    int32_t pulses = 0;
};
