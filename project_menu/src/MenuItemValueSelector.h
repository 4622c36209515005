// MenuItemValueSelector: an int stepped between a minimum and a maximum with two arrows at the
// ends of the frame. A new press within 50 units of an arrow steps the value (mirrored in
// right-to-left languages) and clamps it; every new press on the item counts as a click, so a
// screen learns of each step. Holding the button does not repeat.
#pragma once

#include <cstdint>

#include "MenuItem.h"

class MenuItemValueSelector : public MenuItem {
public:
    MenuItemValueSelector(const UString& caption, const UString& hint, int32_t* target, int32_t minimum,
                          int32_t maximum, float x, float y, float depth, int32_t step);
    ~MenuItemValueSelector() override;

    void tick(double total, double dt) override;
    void render() override;
    // 0 the left arrow, 1 the right arrow: key navigation lands on either and clicks it.
    Vector getPointerTarget(int32_t index) override;
    void renderValue(float x, float y, float depth) override;

    // The step a press at this world point makes (before clamping): the arrows' sum.
    int32_t stepAt(const Vector& world);
    void setMaximum(int32_t maximum) { maxValue = maximum; }

    int32_t* pValue = nullptr;   // not owned
    int32_t minValue = 0;
    int32_t maxValue = 0;
    int32_t step = 1;

protected:
    // Draws a text like the value: centred, the item's rotation and scale times textScale.
    void drawValueText(const UString& text, float textScale);
};
