// ContextMain: the main menu, the bottom screen of the stack for the whole run: start, high
// scores, options and credits, the web-site link and Quit. Escape asks before it closes; every
// time it becomes the top it saves the user's data. Ctrl+Alt+X on it is the emergency stop.
#pragma once

#include "MenuScreen.h"

class MenuItemButton;

class ContextMain : public MenuScreen {
public:
    ContextMain();
    ~ContextMain() override;

    void activate(bool bFirst) override;
    void deactivate(bool bClosing) override;
    void tickContents(double total, double dt) override;
    // What the start button does; the game opens its start-game chooser.
    virtual void startGame();

    // The web site's address with the product and version.
    static UString getWebsiteUrl();

    MenuItemButton* startButton = nullptr;
    MenuItemButton* highScoreButton = nullptr;
    MenuItemButton* optionsButton = nullptr;
    MenuItemButton* creditsButton = nullptr;
};
