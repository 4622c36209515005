// ContextHighScores: the high-score table (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextHighScores : public StandInScreen {
public:
    ContextHighScores() : StandInScreen(L"ContextHighScores") {}
};
