// MenuItemSlider: bars for the value, and the settings applied on every click.
#include "MenuItemSlider.h"

#include "FontQuad.h"
#include "Global.h"
#include "MenuScreen.h"

namespace {
constexpr int32_t kBarFlags = 0x14;
}  // namespace

MenuItemSlider::MenuItemSlider(const UString& caption_, const UString& hint_, int32_t* target, int32_t minimum,
                               int32_t maximum, float x, float y, float depth)
    : MenuItemValueSelector(caption_, hint_, target, minimum, maximum, x, y, depth, 1) {}

MenuItemSlider::~MenuItemSlider() = default;

// Bar 0 sits at -84, bar 12 at 0 and bar 24 at 84; right to left the signs flip, so bar 0 sits at
// 84.
float MenuItemSlider::barOffset(int32_t i, bool rightToLeft) {
    const float offset = -84.0f + 7.0f * static_cast<float>(i);
    return rightToLeft ? -offset : offset;
}

void MenuItemSlider::renderValue(float, float, float) {
    if (!pValue || !font) return;
    const bool rightToLeft = languageReadingOrder() != 0;
    // One bar per unit: a value of 0 or below draws none.
    for (int32_t i = 0; i < *pValue; ++i) {
        // Scale 1: the press squash moves the bars but does not stretch them.
        Renderable placement;
        placement.rotation = rotation;
        // The rotation is copied and the bar's local point turned into a world point, so the row
        // follows the item's turn.
        placement.setOneOffPlacement(captionColour, local2world(Vector(barOffset(i, rightToLeft), 0.0f, 0.0f)));
        if (bShadowed) font->drawTextShadowed(&placement, kBarFlags, L"|", 0x40000000u, Vector(0.0f, -4.0f, 0.0f));
        else font->drawText(&placement, kBarFlags, L"|");
    }
}

void MenuItemSlider::mouseClick() {
    MenuItemValueSelector::mouseClick();
    // After the base click, so the settings are applied with the value the step has just written.
    if (theApplication) theApplication->applySettings(-1, -1);
}
