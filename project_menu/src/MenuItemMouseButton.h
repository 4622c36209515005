// MenuItemMouseButton: the mouse button (0 left, 1 right, 2 middle) of one action. The three
// mouse actions always use three different buttons: choosing the button another action holds
// gives that action this one's old button.
#pragma once

#include <array>
#include <cstdint>

#include "MenuItemChoice.h"

class MenuItemMouseButton : public MenuItemChoice {
public:
    // others: the two other actions' fields, kept a permutation with target.
    MenuItemMouseButton(const UString& caption, const UString& hint, int32_t* target,
                        const std::array<int32_t*, 2>& others, float x, float y, float depth);
    ~MenuItemMouseButton() override;

    void tick(double total, double dt) override;
    // Swaps instead of clicking: no sound, no clicked flag.
    void mouseClick() override;

    std::array<int32_t*, 2> pOthers{};   // not owned
    int32_t oldValue = 0;
};
