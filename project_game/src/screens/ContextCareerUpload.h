// ContextCareerUpload: the career upload (stand-in until it is built).
#pragma once

#include "StandInScreen.h"

class ContextCareerUpload : public StandInScreen {
public:
    ContextCareerUpload() : StandInScreen(L"ContextCareerUpload") {}
};
