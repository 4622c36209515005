// ContextMedals: the medal screens (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextMedals : public StandInScreen {
public:
    ContextMedals() : StandInScreen(L"ContextMedals") {}
};
