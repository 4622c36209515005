// MenuItemValueButton: one button of a radio group: a small square with its caption beside it,
// marked while the int it is bound to holds its value; a click writes the value.
#pragma once

#include <cstdint>

#include "MenuItemButton.h"

class MenuItemValueButton : public MenuItemButton {
public:
    MenuItemValueButton(const UString& caption, const UString& hint, int32_t* target, int32_t value, float x, float y,
                        float depth);
    ~MenuItemValueButton() override;

    void mouseClick() override;
    void renderValue(float x, float y, float depth) override;
    bool isMarked() const { return pTarget && *pTarget == value; }

    int32_t* pTarget = nullptr;   // not owned
    int32_t value = 0;
};
