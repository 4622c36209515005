// MenuItemToggle: flips its flag on a click and shows a mark while it is set.
#include "MenuItemToggle.h"

#include "Global.h"
#include "MenuScreen.h"

MenuItemToggle::MenuItemToggle(const UString& caption_, const UString& hint_, bool* target, float x, float y,
                               float depth)
    : MenuItemButton(caption_, hint_, x, y, depth), pFlag(target) {
    setWidth(50);
    captionLocation = CAPTION_START;   // the reading-order start side, as every item's caption
}

MenuItemToggle::MenuItemToggle(const UString& caption_, const UString& hint_, uint8_t* target, float x, float y,
                               float depth)
    : MenuItemButton(caption_, hint_, x, y, depth), pByte(target) {
    setWidth(50);
    captionLocation = CAPTION_START;   // the reading-order start side, as every item's caption
}

MenuItemToggle::~MenuItemToggle() = default;

bool MenuItemToggle::isOn() const { return pFlag ? *pFlag : (pByte ? *pByte != 0 : false); }

void MenuItemToggle::mouseClick() {
    MenuItemButton::mouseClick();
    const bool on = !isOn();
    if (pFlag) *pFlag = on;
    if (pByte) *pByte = on ? 1 : 0;
}

void MenuItemToggle::renderValue(float, float, float) {
    if (!isOn() || !theApplication || !theApplication->fontMedium) return;
    drawLocalText(theApplication->fontMedium, 0x14, L"X", Vector(), 1.0f, captionColour, false);
}
