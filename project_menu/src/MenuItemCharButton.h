// MenuItemCharButton: a key of an on-screen grid: its click writes its value (a character code)
// into an int its screen owns.
#pragma once

#include <cstdint>

#include "MenuItemButton.h"

class MenuItemCharButton : public MenuItemButton {
public:
    MenuItemCharButton(const UString& caption, const UString& hint, int32_t* target, int32_t value, float x, float y,
                       float depth);
    ~MenuItemCharButton() override;

    void mouseClick() override;

    int32_t value = 0;
    int32_t* pValue = nullptr;   // not owned
};
