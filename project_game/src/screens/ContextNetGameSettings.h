// ContextNetGameSettings: the settings of a game with others before it starts: the difficulty of a
// game hosted here, and for internet games the friends' keyword or the search range, hosting
// without a search and the server port. NEXT hands over to the network game manager.
#pragma once

#include <cstdint>

#include "MenuScreen.h"
#include "TextUtils.h"

class MenuItemButton;

class ContextNetGameSettings : public MenuScreen {
public:
    ContextNetGameSettings(int32_t gametype, bool bFriendsGame);
    ~ContextNetGameSettings() override;

    void tickContents(double total, double dt) override;

    // The port text as the settings store it: decimal, clamped to 0..65535, empty or not a number
    // is 0.
    static int32_t parsePort(const UString& text);
    // The highest difficulty the current profile may choose.
    static int32_t maxDifficulty();

    int32_t gametype = 0;
    bool bFriendsGame = false;
    bool bDoNotMatch = false;   // never stored: off whenever the screen opens
    UString portText;
    MenuItemButton* unlockablesButton = nullptr;
    MenuItemButton* wizardButton = nullptr;
    MenuItemButton* nextButton = nullptr;
    int32_t unavailableAnswer = -1;
};
