// MenuItemToggle: a check box with its caption beside it, bound to a flag (a bool or a stored
// byte). It flips on the press, not the release, with the click sound; while the flag is set the
// box shows the font's mark of an active choice.
#pragma once

#include <cstdint>

#include "MenuItem.h"

class MenuItemToggle : public MenuItem {
public:
    MenuItemToggle(const UString& caption, const UString& hint, bool* target, float x, float y, float depth);
    MenuItemToggle(const UString& caption, const UString& hint, uint8_t* target, float x, float y, float depth);
    ~MenuItemToggle() override;

    void tick(double total, double dt) override;
    void renderValue(float x, float y, float depth) override;
    bool isOn() const;
    void flip();

    bool* pFlag = nullptr;      // not owned
    uint8_t* pByte = nullptr;   // not owned

    // The glyph of an active choice in the menu fonts.
    static constexpr wchar_t kMark = L'\x01';
};
