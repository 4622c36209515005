// ContextGameplay: four gameplay switches that the game reads when it needs them.
#pragma once

#include "MenuScreen.h"

class ContextGameplay : public MenuScreen {
public:
    ContextGameplay();
    ~ContextGameplay() override;
};
