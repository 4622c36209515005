// ContextKeyboardPlayer2: player 2's keys.
#pragma once

#include "ContextKeyboardPlayer.h"

class ContextKeyboardPlayer2 : public ContextKeyboardPlayer {
public:
    ContextKeyboardPlayer2() : ContextKeyboardPlayer(1) {}
};
