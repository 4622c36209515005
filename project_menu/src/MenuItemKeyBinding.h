// MenuItemKeyBinding: shows the name of the key or joystick button bound to an action and, when
// pressed, asks for a new one with the key-capture pop-up. A caught code takes the binding away
// from whatever action held it before; Escape (and nothing at all) leaves the binding as it was.
#pragma once

#include <cstdint>

#include "MenuItem.h"

class MenuItemKeyBinding : public MenuItem {
public:
    MenuItemKeyBinding(const UString& caption, const UString& hint, int32_t* keyCode, float x, float y, float depth);
    ~MenuItemKeyBinding() override;

    void tick(double total, double dt) override;
    void renderValue(float x, float y, float depth) override;

    int32_t* pKeyCode = nullptr;   // not owned: a binding of the settings record
    int32_t pendingKeyCode = 0;    // written by the pop-up
};
