// ContextPlayers: the player profiles screen: the names in use with the current one marked, a
// press on a name makes it current; add opens the name entry (at most eight profiles here),
// delete removes the current profile after a confirmation (never the last one), done closes.
// All state lives in the profile manager.
#pragma once

#include <cstdint>

#include "MenuScreen.h"

class MenuItemButton;

class ContextPlayers : public MenuScreen {
public:
    static constexpr int32_t kMaxProfilesAdded = 8;
    static constexpr float kRowHalfWidth = 150.0f;
    static constexpr float kRowTop = 150.0f;       // upper edge of row 0
    static constexpr float kRowHeight = 30.0f;

    ContextPlayers();
    ~ContextPlayers() override;

    void tickContents(double total, double dt) override;
    void renderContents() override;

    // The row under a point of the screen, or -1.
    static int32_t rowAt(const Vector& point, int32_t rows);

    MenuItemButton* addButton = nullptr;      // child
    MenuItemButton* deleteButton = nullptr;   // child
    int32_t deleteAnswer = -1;                // the confirmation: -1 none, 0 yes, 1 no
};
