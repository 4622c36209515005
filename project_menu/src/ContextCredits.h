// ContextCredits: the credits (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextCredits : public StandInScreen {
public:
    ContextCredits() : StandInScreen(L"ContextCredits") {}
};
