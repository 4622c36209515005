// MenuItemSlider: a value selector drawn as a row of bars, one per unit of its value; every step
// re-applies the settings so that volumes and the dead zone change at once.
#pragma once

#include "MenuItemValueSelector.h"

class MenuItemSlider : public MenuItemValueSelector {
public:
    MenuItemSlider(const UString& caption, const UString& hint, int32_t* target, int32_t minimum, int32_t maximum,
                   float x, float y, float depth);
    ~MenuItemSlider() override;

    void renderValue(float x, float y, float depth) override;
    void mouseClick() override;

    // The local x of bar i: 7 units apart from -84, mirrored right to left.
    static float barOffset(int32_t i, bool rightToLeft);
};
