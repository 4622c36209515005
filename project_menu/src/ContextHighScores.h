// ContextHighScores: the ten-row high-score table of the settings record, the current player's
// newest row pulsing in colour, with a button to the high-score options.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "MenuScreen.h"
#include "TextUtils.h"

class MenuItemButton;

class ContextHighScores : public MenuScreen {
public:
    static constexpr UColor kPulseFrom = 0xff00ff80u;
    static constexpr UColor kPulseTo = 0xff80ffc0u;

    ContextHighScores();
    ~ContextHighScores() override;

    void tickContents(double total, double dt) override;
    void renderContents() override;

    // A score with the language's thousands separator between groups of three digits.
    static UString formatScore(int32_t value);
    // The level column: the wave, or the text for a won game.
    static UString formatWave(int32_t wave);

    UColor highlightColour = 0xffffffffu;
    MenuItemButton* optionsButton = nullptr;   // child
};
