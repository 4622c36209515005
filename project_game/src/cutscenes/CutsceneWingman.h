// CutsceneWingman: chapter 2: the wingman flies in beside the hero in front of two suns; after a
// long talk both fly off to the right and two free bubbles at the view's edge close the scene.
#pragma once

#include "ContextCutscene.h"

class CutsceneWingman : public ContextCutscene {
public:
    CutsceneWingman();
};
