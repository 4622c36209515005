// MenuItemToggle: flips its flag when a press lands on it and shows the mark while it is set.
#include "MenuItemToggle.h"

#include "Global.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "QelInput.h"

MenuItemToggle::MenuItemToggle(const UString& caption_, const UString& hint_, bool* target, float x, float y,
                               float depth)
    : MenuItem(caption_, hint_, x, y, depth), pFlag(target) {
    setWidth(50);
}

MenuItemToggle::MenuItemToggle(const UString& caption_, const UString& hint_, uint8_t* target, float x, float y,
                               float depth)
    : MenuItem(caption_, hint_, x, y, depth), pByte(target) {
    setWidth(50);
}

MenuItemToggle::~MenuItemToggle() = default;

bool MenuItemToggle::isOn() const { return pFlag ? *pFlag : (pByte ? *pByte != 0 : false); }

void MenuItemToggle::flip() {
    const bool on = !isOn();
    if (pFlag) *pFlag = on;
    if (pByte) *pByte = on ? 1 : 0;
}

void MenuItemToggle::tick(double total, double dt) {
    MenuItem::tick(total, dt);
    const QelInput* in = theEngine->input;
    // A hidden toggle (a folded panel's) is out of reach like a hidden button.
    if (!bHovered || bDisabled || bHidden || !in || !in->isAnyButtonDown()) return;
    flip();
    mouseClick();
}

void MenuItemToggle::renderValue(float, float, float) {
    if (!isOn() || !theApplication || !theApplication->fontMedium) return;
    drawLocalText(theApplication->fontMedium, 0x14, UString(1, kMark), Vector(), 1.0f, captionColour, false);
}
