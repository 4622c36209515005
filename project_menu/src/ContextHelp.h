// ContextHelp: the help screen (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextHelp : public StandInScreen {
public:
    ContextHelp() : StandInScreen(L"ContextHelp") {}
};
