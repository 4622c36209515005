// ContextVaza: the solo menu and the entrance to the player's career: continue the saved mission
// or start a new one at a chosen difficulty, and open the medals, statistics, unlockables, the
// career upload and the world-wide career tables. NEXT starts the local game through the network
// game manager; the saved game itself is loaded later by the game's root.
#pragma once

#include <cstdint>

#include "MenuScreen.h"

class ExpandingPanel;
class MenuItemButton;
class MenuItemValueButton;
class TextLabel;

class ContextVaza : public MenuScreen {
public:
    ContextVaza();
    ~ContextVaza() override;

    void tickContents(double total, double dt) override;

    // The web page of the world-wide career tables.
    static UString getCareerTableUrl();

    MenuItemButton* nextButton = nullptr;
    MenuItemValueButton* continueButton = nullptr;
    MenuItemValueButton* newMissionButton = nullptr;
    MenuItemValueButton* difficultyButtons[3] = {};
    MenuItemButton* medalsButton = nullptr;
    MenuItemButton* statisticsButton = nullptr;
    MenuItemButton* unlockablesButton = nullptr;
    MenuItemButton* uploadButton = nullptr;
    ExpandingPanel* careerPanel = nullptr;
    TextLabel* continueNote = nullptr;     // null without a saved game
    TextLabel* newMissionNote = nullptr;
    int32_t startChoice = 0;               // 0 continue the saved mission, 1 a new mission
};
