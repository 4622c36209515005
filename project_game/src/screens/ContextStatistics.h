// ContextStatistics: the career statistics screen (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextStatistics : public StandInScreen {
public:
    ContextStatistics() : StandInScreen(L"ContextStatistics") {}
};
