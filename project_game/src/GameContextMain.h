// GameContextMain: the main menu the player sees: the framework's main menu whose start button
// opens the game's start-game chooser.
#pragma once

#include "ContextMain.h"

class GameContextMain : public ContextMain {
public:
    GameContextMain();
    ~GameContextMain() override;

    void startGame() override;
};
