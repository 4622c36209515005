// ContextMedals: the medal cabinet: the fifteen medals of the current profile scattered over the
// screen, stacked by times won and named under the pointer; DETAILSDOTS opens the medal strip.
#pragma once

#include "MenuScreen.h"

class MenuItemButton;

class ContextMedals : public MenuScreen {
public:
    // The cabinet's creation (and drawing) order.
    static constexpr int32_t kOrder[15] = {12, 13, 14, 0, 1, 2, 3, 4, 5, 7, 8, 6, 10, 9, 11};

    ContextMedals();
    ~ContextMedals() override;

    void tickContents(double total, double dt) override;

    // Where medal i stands, in pixels from the screen centre (before the item's height squeeze).
    static Vector cabinetPosition(int32_t medalIndex);

    MenuItemButton* detailsButton = nullptr;
};
