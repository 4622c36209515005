// MenuItemApplyToggle: a toggle of a setting that the engine must hear of: after each click the
// application object applies the settings again.
#pragma once

#include "MenuItemToggle.h"

class MenuItemApplyToggle : public MenuItemToggle {
public:
    using MenuItemToggle::MenuItemToggle;
    ~MenuItemApplyToggle() override;

    void mouseClick() override;
};
