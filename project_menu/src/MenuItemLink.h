// MenuItemLink: a button that ends the program and has its address opened after shut-down.
#pragma once

#include "MenuItemButton.h"

class MenuItemLink : public MenuItemButton {
public:
    using MenuItemButton::MenuItemButton;
    ~MenuItemLink() override;

    void mouseClick() override;

    UString url;
};
