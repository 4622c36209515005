// ContextHud: the HUD over the game; it keeps the last message of each messenger. The least the game needs until the game screens are built;
// replicated with the game's tree.
#pragma once

#include <cstdint>

#include "Context.h"
#include "TextUtils.h"

class ContextHud : public Context {
    QEL_DECLARE_CLASS()
public:
    // The message of a messenger (1, 2, 3 or 9) and its seconds; fatal for any other messenger.
    void setMessage(int32_t messenger, const UString& text, double seconds);
    UString messages[10];
};
