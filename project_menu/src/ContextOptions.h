// ContextOptions: the options menu (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextOptions : public StandInScreen {
public:
    ContextOptions() : StandInScreen(L"ContextOptions") {}
};
