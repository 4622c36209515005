// MenuItemApplyToggle: a toggle of a setting that the engine must hear of at once (mute): each
// flip applies the settings again, silently and without a click for the screen to poll.
#pragma once

#include "MenuItemToggle.h"

class MenuItemApplyToggle : public MenuItemToggle {
public:
    using MenuItemToggle::MenuItemToggle;
    ~MenuItemApplyToggle() override;

    void mouseClick() override;
};
