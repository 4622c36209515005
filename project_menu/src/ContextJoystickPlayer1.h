// ContextJoystickPlayer1: player 1's joystick and buttons.
#pragma once

#include "ContextJoystickPlayer.h"

class ContextJoystickPlayer1 : public ContextJoystickPlayer {
public:
    ContextJoystickPlayer1() : ContextJoystickPlayer(0) {}
};
