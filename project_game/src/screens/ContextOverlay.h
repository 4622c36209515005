// ContextOverlay: an in-game overlay (pause menu, controller overlays) that the root holds while it is open. The least the game needs until the game screens are built;
// replicated with the game's tree.
#pragma once

#include <cstdint>

#include "Context.h"
#include "TextUtils.h"

class ContextOverlay : public Context {
    QEL_DECLARE_CLASS()
public:
};
