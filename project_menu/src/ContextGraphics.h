// ContextGraphics: the detail level, and the way to the advanced graphics options.
#pragma once

#include "MenuScreen.h"

class MenuItemButton;

class ContextGraphics : public MenuScreen {
public:
    ContextGraphics();
    ~ContextGraphics() override;

    void tickContents(double total, double dt) override;

    MenuItemButton* advancedButton = nullptr;   // child
};
