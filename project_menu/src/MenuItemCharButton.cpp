// MenuItemCharButton: the click and its value.
#include "MenuItemCharButton.h"

MenuItemCharButton::MenuItemCharButton(const UString& caption_, const UString& hint_, int32_t* target, int32_t value_,
                                       float x, float y, float depth)
    : MenuItemButton(caption_, hint_, x, y, depth), value(value_), pValue(target) {}

MenuItemCharButton::~MenuItemCharButton() = default;

void MenuItemCharButton::mouseClick() {
    // The base click runs first, so the click flag and sound happen even without a target. The
    // value is written only when the pointer is non-null.
    MenuItemButton::mouseClick();
    if (pValue) *pValue = value;
}
