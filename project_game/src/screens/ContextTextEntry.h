// ContextTextEntry: the one-line box in which a player types a chat message during a network
// game. The game root opens it, ticks it, draws it last and destroys it once it is done. Enter
// sends the typed text through the local player's record; Escape closes it without sending.
#pragma once

#include <cstdint>

#include "Context.h"
#include "TextUtils.h"

class MenuItemTextInput;

class ContextTextEntry : public Context {
public:
    static constexpr int32_t kMaxLength = 25;

    ContextTextEntry();
    ~ContextTextEntry() override;

    void tickContents(double total, double dt) override;

    UString chatText;
    MenuItemTextInput* input = nullptr;   // child, or null where the menu art is not loaded
    // Texts sent (for the log and the tests).
    int32_t sentCount = 0;
};
