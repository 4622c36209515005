// ContextJoystick: the dead zone (applied at every step) and the way to each player's joystick.
#pragma once

#include "MenuScreen.h"
#include "TextUtils.h"

class MenuItemButton;

class ContextJoystick : public MenuScreen {
public:
    ContextJoystick();
    ~ContextJoystick() override;

    void tickContents(double total, double dt) override;
    void applyChoices() override;

    // "Joystick / Gamepad" in the current language.
    static UString title();

    MenuItemButton* player1Button = nullptr;   // children
    MenuItemButton* player2Button = nullptr;
};
