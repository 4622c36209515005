// MenuItemCloseButton: a button that also closes the top screen of the stack (Back, Close, Quit).
#pragma once

#include "MenuItemButton.h"

class MenuItemCloseButton : public MenuItemButton {
public:
    using MenuItemButton::MenuItemButton;
    ~MenuItemCloseButton() override;

    void mouseClick() override;
};
