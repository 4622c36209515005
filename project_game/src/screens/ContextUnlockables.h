// ContextUnlockables: the shop of the player's career: twenty features on a strip, bought once
// with keys and then switched on or off; the keys owned and how many are bought below. At most
// one engine colour is on.
#pragma once

#include <cstdint>

#include "InterpolatedValue.h"
#include "MenuScreen.h"
#include "StripDrag.h"

class MenuItemButton;

class ContextUnlockables : public MenuScreen {
public:
    static constexpr int32_t kItems = 20;
    static constexpr float kSlotWidth = 250.0f;
    static constexpr int32_t kLastSlot = 18;
    // The strip's order: the name and description texts, the profile's entry and the price.
    struct Unlockable {
        int32_t nameText;
        int32_t hintText;
        int32_t index;
        int32_t cost;
    };
    static const Unlockable kTable[kItems];

    ContextUnlockables();
    ~ContextUnlockables() override;

    void tickContents(double total, double dt) override;
    void renderContents() override;

    MenuScreen* strip = nullptr;   // owned child: the items; its camera scrolls
    int32_t centreSlot = 0;
    InterpolatedValue scroll{3, true, false, 4.0f};
    StripDrag stripDrag;   // where the strip comes to rest, for the log
    MenuItemButton* prevButton = nullptr;
    MenuItemButton* nextButton = nullptr;

    // Pixels a second the strip glides after a flick; shared by every shop of the run.
    static float unlockGlideSpeed;
};
