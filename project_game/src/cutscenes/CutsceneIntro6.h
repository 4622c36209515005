// CutsceneIntro6: the egg cannon fires an egg at a battle station, which the egg covers and which
// explodes; then two swarms of chickens close in on the hero's ship while the cannon withdraws.
#pragma once

#include "ContextCutscene.h"

class ProgressBar;
class PuppetEggCannon;

class CutsceneIntro6 : public ContextCutscene {
public:
    CutsceneIntro6();

    QelBase* flockA = nullptr;               // in scene
    QelBase* flockB = nullptr;               // in scene
    PuppetEggCannon* cannonBack = nullptr;   // in scene
    PuppetEggCannon* cannonFront = nullptr;  // in scene
    Renderable* station = nullptr;           // in scene
    ProgressBar* egg = nullptr;              // in scene from 1 s
    ProgressBar* stationCover = nullptr;     // in scene
    double pluckTimer = 0.0;
    double pluckInterval = 0.1;
};
