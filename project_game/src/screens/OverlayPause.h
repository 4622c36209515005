// OverlayPause: the pause overlay that a player's Escape or Pause key opens. The least the game needs until the game screens are built;
// replicated with the game's tree.
#pragma once

#include <cstdint>

#include "ContextOverlay.h"
#include "TextUtils.h"

class OverlayPause : public ContextOverlay {
    QEL_DECLARE_CLASS()
public:
};
