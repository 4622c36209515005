// ContextScoreUpload: the score upload (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextScoreUpload : public StandInScreen {
public:
    ContextScoreUpload() : StandInScreen(L"ContextScoreUpload") {}
};
