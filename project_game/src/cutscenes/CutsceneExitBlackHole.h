// CutsceneExitBlackHole: chapter 7: the hero is thrown out of the black hole spinning, looks
// around twice, and a sputnik tumbles past while the captions speak.
#pragma once

#include "ContextCutscene.h"
#include "SoundLoop.h"

class CutsceneExitBlackHole : public ContextCutscene {
public:
    CutsceneExitBlackHole();

    SoundLoop loop;                 // the rumble
    Renderable* sputnik = nullptr;  // in scene
};
