// CutsceneZezVazaLeaves: chapter 4: near a planet the wingman gives ever faster directions, then
// turns and flies off, leaving the hero alone.
#pragma once

#include "ContextCutscene.h"

class CutsceneZezVazaLeaves : public ContextCutscene {
public:
    CutsceneZezVazaLeaves();
};
