// ContextBackground: the starfield behind the game; it keeps the starfield style it is given. The least the game needs until the game screens are built;
// replicated with the game's tree.
#pragma once

#include <cstdint>

#include "ContextBlender.h"
#include "TextUtils.h"

class ContextBackground : public ContextBlender {
    QEL_DECLARE_CLASS()
public:
    int32_t starfieldStyle = 0;
    void setStarfieldStyle(int32_t style);
};
