// MenuItemChoice: stepping and the value's text.
#include "MenuItemChoice.h"

#include "Global.h"
#include "Language.h"
#include "Qel.h"

MenuItemChoice::MenuItemChoice(const UString& caption_, const UString& hint_, int32_t* target, int32_t minimum_,
                               int32_t maximum_, float x, float y, float depth, int32_t firstTextId_)
    : MenuItemButton(caption_, hint_, x, y, depth),
      pTarget(target),
      minimum(minimum_),
      maximum(maximum_),
      firstTextId(firstTextId_) {
    setWidth(256);
    captionLocation = CAPTION_LEFT;
}

MenuItemChoice::~MenuItemChoice() = default;

void MenuItemChoice::mouseClick() {
    MenuItemButton::mouseClick();
    if (!pTarget) return;
    *pTarget = *pTarget >= maximum || *pTarget < minimum ? minimum : *pTarget + 1;
}

UString MenuItemChoice::getValueText() const {
    if (!pTarget || !theEngine || !theEngine->language) return UString();
    return theEngine->language->getText(firstTextId + *pTarget);
}

void MenuItemChoice::renderValue(float, float, float) {
    if (!theApplication || !theApplication->fontSmall) return;
    drawLocalText(theApplication->fontSmall, 0x14, getValueText(), Vector(), getCaptionFitScale(getValueText()),
                  captionColour, false);
}
