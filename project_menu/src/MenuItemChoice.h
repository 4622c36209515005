// MenuItemChoice: a button that steps an int through a range of values, showing the text of the
// current value (the text identifier of value 0 plus the value) beside its caption. A click moves
// to the next value, wrapping from the highest to the lowest.
#pragma once

#include <cstdint>

#include "MenuItemButton.h"

class MenuItemChoice : public MenuItemButton {
public:
    MenuItemChoice(const UString& caption, const UString& hint, int32_t* target, int32_t minimum, int32_t maximum,
                   float x, float y, float depth, int32_t firstTextId);
    ~MenuItemChoice() override;

    void mouseClick() override;
    void renderValue(float x, float y, float depth) override;
    // The text shown for the bound value.
    UString getValueText() const;

    int32_t* pTarget = nullptr;   // not owned
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t firstTextId = 0;
};
