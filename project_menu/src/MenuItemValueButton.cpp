// MenuItemValueButton: writes its value on a click and marks itself while it is the chosen one.
#include "MenuItemValueButton.h"

#include "Global.h"
#include "MenuItemToggle.h"
#include "MenuScreen.h"

MenuItemValueButton::MenuItemValueButton(const UString& caption_, const UString& hint_, int32_t* target,
                                         int32_t value_, float x, float y, float depth)
    : MenuItemButton(caption_, hint_, x, y, depth), pTarget(target), value(value_) {
    setWidth(50);
    captionLocation = CAPTION_END;   // after the box in the reading order: right, or left in Hebrew
}

MenuItemValueButton::~MenuItemValueButton() = default;

void MenuItemValueButton::mouseClick() {
    MenuItemButton::mouseClick();
    if (pTarget) *pTarget = value;
}

void MenuItemValueButton::renderValue(float, float, float) {
    if (!isMarked()) return;
    drawLocalText(font, 0x14, UString(1, MenuItemToggle::kMark), Vector(), 1.0f, captionColour, false);
}
