// ContextKeyboard: keyboard sensitivity, the chat key, the two fixed keys shown for reference,
// and the way to each player's keys.
#pragma once

#include "MenuScreen.h"

class MenuItemButton;

class ContextKeyboard : public MenuScreen {
public:
    ContextKeyboard();
    ~ContextKeyboard() override;

    void tickContents(double total, double dt) override;

    MenuItemButton* player1Button = nullptr;   // children
    MenuItemButton* player2Button = nullptr;
};
