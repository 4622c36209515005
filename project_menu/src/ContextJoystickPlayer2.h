// ContextJoystickPlayer2: player 2's joystick and buttons.
#pragma once

#include "ContextJoystickPlayer.h"

class ContextJoystickPlayer2 : public ContextJoystickPlayer {
public:
    ContextJoystickPlayer2() : ContextJoystickPlayer(1) {}
};
