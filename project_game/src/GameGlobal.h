// GameGlobal: the game's application object, the game's subclass of the menu framework's Global.
// The main loop creates it right after the engine object and deletes it before the engine. It
// puts the game's main menu on the stack.
#pragma once

#include "Global.h"

class GameGlobal : public Global {
public:
    GameGlobal();
    ~GameGlobal() override;

    void createMenus() override;
    void initPostLoader() override;

    // Started with the cutscene player's switch: it is the only screen.
    bool bPlayingCutscenes = false;
};
