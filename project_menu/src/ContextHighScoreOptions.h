// ContextHighScoreOptions: what to do with the high-score table: the world-wide tables on the
// web, the score upload (through the network wizard until the network is set up), and a reset
// of the table after a confirmation.
#pragma once

#include <cstdint>

#include "MenuScreen.h"
#include "TextUtils.h"

class MenuItemButton;

class ContextHighScoreOptions : public MenuScreen {
public:
    ContextHighScoreOptions();
    ~ContextHighScoreOptions() override;

    void tickContents(double total, double dt) override;

    // The world-wide high-score table page.
    static UString getWorldWideScoresUrl();

    MenuItemButton* uploadButton = nullptr;   // child
    MenuItemButton* resetButton = nullptr;    // child
    int32_t resetAnswer = -1;                 // the confirmation: -1 none, 0 yes, 1 no
};
