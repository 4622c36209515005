// MenuItemToggle: a check box with its caption beside it, bound to a flag (a bool or a stored
// byte); a click flips the flag.
#pragma once

#include <cstdint>

#include "MenuItemButton.h"

class MenuItemToggle : public MenuItemButton {
public:
    MenuItemToggle(const UString& caption, const UString& hint, bool* target, float x, float y, float depth);
    MenuItemToggle(const UString& caption, const UString& hint, uint8_t* target, float x, float y, float depth);
    ~MenuItemToggle() override;

    void mouseClick() override;
    void renderValue(float x, float y, float depth) override;
    bool isOn() const;

    bool* pFlag = nullptr;      // not owned
    uint8_t* pByte = nullptr;   // not owned
};
