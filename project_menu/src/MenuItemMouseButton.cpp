// MenuItemMouseButton: the old value kept for the swap.
#include "MenuItemMouseButton.h"

#include "TextIds.h"

MenuItemMouseButton::MenuItemMouseButton(const UString& caption_, const UString& hint_, int32_t* target,
                                         const std::array<int32_t*, 2>& others, float x, float y, float depth)
    : MenuItemChoice(caption_, hint_, target, 0, 2, x, y, depth, TXT_ENUMCONTROLSMOUSEBUTTON0), pOthers(others) {}

MenuItemMouseButton::~MenuItemMouseButton() = default;

void MenuItemMouseButton::tick(double total, double dt) {
    // Saved before the base tick, which may step the value and then call mouseClick; mouseClick
    // needs the value from before the step.
    if (pValue) oldValue = *pValue;
    MenuItemChoice::tick(total, dt);
}

void MenuItemMouseButton::mouseClick() {
    if (!pValue) return;
    // E.g. buttons 0, 1, 2: this action steps from 0 to 1, so the other action holding 1 takes 0.
    for (int32_t* other : pOthers)
        if (other && *other == *pValue) *other = oldValue;
}
