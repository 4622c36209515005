// ContextUnlockables: the unlockables screen (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextUnlockables : public StandInScreen {
public:
    ContextUnlockables() : StandInScreen(L"ContextUnlockables") {}
};
