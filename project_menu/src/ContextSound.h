// ContextSound: sound quality, the two volumes (applied at every step), in-game music and mute.
#pragma once

#include "MenuScreen.h"

class ContextSound : public MenuScreen {
public:
    ContextSound();
    ~ContextSound() override;

    void applyChoices() override;
};
