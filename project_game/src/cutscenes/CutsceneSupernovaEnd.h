// CutsceneSupernovaEnd: chapter 9: the hero races into a black hole, screaming, and shrinks into
// it spinning.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class CutsceneSupernovaEnd : public ContextCutscene {
public:
    CutsceneSupernovaEnd();

    SoundLoop loop;   // the rumble
};
