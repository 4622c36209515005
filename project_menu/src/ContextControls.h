// ContextControls: the device menu: keyboard, mouse, joystick or pad.
#pragma once

#include "MenuScreen.h"

class MenuItemButton;

class ContextControls : public MenuScreen {
public:
    ContextControls();
    ~ContextControls() override;

    void tickContents(double total, double dt) override;

    MenuItemButton* keyboardButton = nullptr;   // children
    MenuItemButton* mouseButton = nullptr;
    MenuItemButton* joystickButton = nullptr;
};
