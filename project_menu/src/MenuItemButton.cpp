// MenuItemButton: claims pointer 0's press as its owner, clicks when that press ends.
#include "MenuItemButton.h"

#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Texture.h"
#include "Touch.h"

MenuItemButton::MenuItemButton(const UString& caption_, const UString& hint_, float x, float y, float depth)
    : MenuItem(caption_, hint_, x, y, depth) {
    setFrameSkin(static_cast<Texture*>(theEngine->resourceManager->find(L"gui-game-button", true)), 25, 0, 0, 25);
    setWidth(256);
    captionLocation = CAPTION_INSIDE;
}

MenuItemButton::~MenuItemButton() = default;

void MenuItemButton::tick(double total, double dt) {
    // The base tick must run first, because it refreshes bHovered for this frame.
    MenuItem::tick(total, dt);
    QelInput* in = theEngine->input;
    if (bDisabled || bHidden || !in) return;
    // A press claims pointer 0 only if it starts over the button and no other element holds it, so
    // a press that starts elsewhere never clicks this button.
    if (bHovered && in->isButtonDown(0) && !in->getTouchHandler(0)) in->setTouchHandler(0, this);
    if (in->isButtonUp(0) && in->getTouchHandler(0) == this) {
        const Touch* touch = in->getTouch(0);
        // An undragged press clicks wherever it is released; a dragged one clicks only if released
        // over the button.
        if (!(touch && touch->dragged) || bHovered) mouseClick();
    }
}
