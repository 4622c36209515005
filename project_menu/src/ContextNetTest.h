// ContextNetTest: the network test page that opens the network wizard (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextNetTest : public StandInScreen {
public:
    ContextNetTest() : StandInScreen(L"ContextNetTest") {}
};
