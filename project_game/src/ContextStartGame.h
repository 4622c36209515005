// ContextStartGame: the start-game chooser (local or network game); a stand-in until the network
// game set-up is built.
#pragma once

#include "StandInScreen.h"

class ContextStartGame : public StandInScreen {
public:
    ContextStartGame() : StandInScreen(L"ContextStartGame") {}
};
