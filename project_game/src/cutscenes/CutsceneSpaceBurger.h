// CutsceneSpaceBurger: chapter 5: the hero drifts up to a space burger outlet, which lights up
// with two halos and a choir; a voice in the captions talks the pilot out of stopping.
#pragma once

#include "ContextCutscene.h"

class Corona;

class CutsceneSpaceBurger : public ContextCutscene {
public:
    CutsceneSpaceBurger();

    Corona* haloA = nullptr;   // in scene
    Corona* haloB = nullptr;   // in scene
};
