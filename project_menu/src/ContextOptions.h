// ContextOptions: the options menu: gameplay, controls, graphics, sound, the network wizard, the
// language (a restart into the flags) and help.
#pragma once

#include "MenuScreen.h"

class MenuItemButton;

class ContextOptions : public MenuScreen {
public:
    ContextOptions();
    ~ContextOptions() override;

    void activate(bool bFirst) override;
    void tickContents(double total, double dt) override;

    MenuItemButton* gameplayButton = nullptr;   // children
    MenuItemButton* controlsButton = nullptr;
    MenuItemButton* graphicsButton = nullptr;
    MenuItemButton* soundButton = nullptr;
    MenuItemButton* networkButton = nullptr;
    MenuItemButton* languageButton = nullptr;   // null with a fixed language
    MenuItemButton* helpButton = nullptr;
};
