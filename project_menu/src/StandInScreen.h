// StandInScreen: the least screen under a real screen's name until that screen is built: its
// name as the title, a Back button, and Escape closes it. Logs "stand-in: <name>" when it opens.
#pragma once

#include "MenuScreen.h"
#include "TextUtils.h"

class StandInScreen : public MenuScreen {
public:
    explicit StandInScreen(const UString& screenName);
    ~StandInScreen() override;

    void activate(bool bFirst) override;

    UString name;
};
