// ContextMedalsCareer: the medal strip: fifteen medal panels side by side, paged with two arrow
// buttons or dragged; a flick glides on until the next press, also across closing and reopening.
#pragma once

#include <cstdint>

#include "InterpolatedValue.h"
#include "MenuScreen.h"
#include "StripDrag.h"

class MenuItemButton;

class ContextMedalsCareer : public MenuScreen {
public:
    static constexpr float kSlotWidth = 250.0f;
    static constexpr int32_t kFirstSlot = 1;
    static constexpr int32_t kLastSlot = 13;

    ContextMedalsCareer();
    ~ContextMedalsCareer() override;

    void tickContents(double total, double dt) override;

    Context* strip = nullptr;   // owned child: the panels; its camera scrolls
    int32_t centreSlot = 0;
    InterpolatedValue scroll{3, true, false, 4.0f};
    StripDrag stripDrag;   // where the strip comes to rest, for the log
    MenuItemButton* prevButton = nullptr;
    MenuItemButton* nextButton = nullptr;

    // Pixels a second the strip glides after a flick; shared by every strip of the run.
    static float medalGlideSpeed;
};
