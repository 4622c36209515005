// MenuItemButton: a push button with its caption fitted inside its frame. It clicks on release,
// and only for a press that began on it: a press moved less than 20 units clicks wherever it is
// released, a dragged one only when released over the button.
#pragma once

#include "MenuItem.h"

class MenuItemButton : public MenuItem {
public:
    MenuItemButton(const UString& caption, const UString& hint, float x, float y, float depth);
    ~MenuItemButton() override;

    void tick(double total, double dt) override;
};
