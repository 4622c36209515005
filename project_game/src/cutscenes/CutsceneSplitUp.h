// CutsceneSplitUp: chapter 3: the hero admires a drifting wreck, the wingman arrives, they talk and
// part: the wingman back to the left, the hero off to the upper right.
#pragma once

#include "ContextCutscene.h"

class CutsceneSplitUp : public ContextCutscene {
public:
    CutsceneSplitUp();

    Renderable* wreck = nullptr;   // a child of the context, drawn over the captions
};
