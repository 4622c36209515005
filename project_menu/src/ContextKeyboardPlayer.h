// ContextKeyboardPlayer: the seven keys of one player (0 or 1); the two players' screens are this
// screen with their index.
#pragma once

#include <cstdint>

#include "MenuScreen.h"

class ContextKeyboardPlayer : public MenuScreen {
public:
    explicit ContextKeyboardPlayer(int32_t player);
    ~ContextKeyboardPlayer() override;

    int32_t player = 0;
};
