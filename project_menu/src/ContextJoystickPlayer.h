// ContextJoystickPlayer: one player's (0 or 1) joystick slot and its four buttons. Leaving it
// moves the other player off a slot both now share, so two players never steer with one stick.
#pragma once

#include <cstdint>
#include <vector>

#include "MenuScreen.h"
#include "TextUtils.h"

class ContextJoystickPlayer : public MenuScreen {
public:
    explicit ContextJoystickPlayer(int32_t player);
    ~ContextJoystickPlayer() override;

    void applyChoices() override;
    // The other player's slot after this player chose: moved on by one when they collide.
    static int32_t separatedSlot(int32_t mine, int32_t other);

    int32_t player = 0;
    std::vector<UString> slotNames;
};
