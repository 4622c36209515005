// CutsceneEnterBlackHole: chapter 7: among the fragments of the egg city the hero and the second
// pilot talk beside a black hole; then the hero glides into it and shrinks away spinning.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class CutsceneEnterBlackHole : public ContextCutscene {
public:
    CutsceneEnterBlackHole();

    SoundLoop loop;   // the rumble
};
