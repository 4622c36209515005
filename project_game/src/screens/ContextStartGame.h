// ContextStartGame: the screen on which the player chooses what kind of game to start: alone, two
// on one computer, in the local network, with friends or strangers over the internet, or (outside
// release mode) the playback of the recorded game. NEXT opens the solo menu, the network game
// settings, the network wizard or the network game manager; the chooser stays beneath them.
#pragma once

#include <cstdint>

#include "MenuScreen.h"

class MenuItemButton;
class MenuItemValueButton;

class ContextStartGame : public MenuScreen {
public:
    static constexpr int32_t NUMCHOICES = 6;
    static constexpr uint32_t kDescriptionColour = 0xff008040u;

    ContextStartGame();
    ~ContextStartGame() override;

    void activate(bool bFirst) override;
    void tickContents(double total, double dt) override;

    // The game type and the friends flag of a choice; fatal outside 0..5.
    static void choiceToGame(int32_t choice, int32_t& gametype, bool& bFriendsGame);
    // Choices that need the player's location (local network and internet games).
    static bool needsNetworkWizard(int32_t choice) { return choice >= 2 && choice <= 4; }

    int32_t choice = 0;
    MenuItemValueButton* choiceButtons[NUMCHOICES] = {};
    MenuItemButton* helpButton = nullptr;
    MenuItemButton* nextButton = nullptr;
};
