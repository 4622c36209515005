// ContextKeyboardPlayer1: player 1's keys.
#pragma once

#include "ContextKeyboardPlayer.h"

class ContextKeyboardPlayer1 : public ContextKeyboardPlayer {
public:
    ContextKeyboardPlayer1() : ContextKeyboardPlayer(0) {}
};
