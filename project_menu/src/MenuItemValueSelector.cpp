// MenuItemValueSelector: arrow hits, clamping, and arrows that fade in with the highlight.
#include "MenuItemValueSelector.h"

#include <algorithm>

#include "Context.h"
#include "FontQuad.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "QelInput.h"

namespace {
constexpr float kSelectorArrowReach = 50.0f;    // a press this close to an arrow steps
constexpr float kSelectorArrowInset = 24.0f;    // the arrows' hit points inside the frame's ends
constexpr float kSelectorGlyphInset = 15.0f;    // where the arrow glyphs are drawn
constexpr wchar_t kSelectorLeftGlyph = 7;
constexpr wchar_t kSelectorRightGlyph = 8;
constexpr int32_t kSelectorLeftArrowFlags = 0x12;
constexpr int32_t kSelectorRightArrowFlags = 0x18;
constexpr int32_t kSelectorValueFlags = 0x14;
}  // namespace

MenuItemValueSelector::MenuItemValueSelector(const UString& caption_, const UString& hint_, int32_t* target,
                                             int32_t minimum, int32_t maximum, float x, float y, float depth,
                                             int32_t step_)
    : MenuItem(caption_, hint_, x, y, depth), pValue(target), minValue(minimum), maxValue(maximum), step(step_) {}

MenuItemValueSelector::~MenuItemValueSelector() = default;

// Each arrow adds its signed step when the press lies within 50 units of its hit point, 24 units
// in from the frame's end. With width 200 the points are at local x -76 and 76; with step 1 the
// left one gives -1 left to right and +1 right to left. On a frame so narrow that a press is near
// both points, the two cancel to 0.
int32_t MenuItemValueSelector::stepAt(const Vector& world) {
    const float w = frameWidth();
    const int32_t forward = languageReadingOrder() != 0 ? -step : step;
    int32_t change = 0;
    if ((world - local2world(Vector(-w / 2 + kSelectorArrowInset, 0.0f, 0.0f))).length() < kSelectorArrowReach) change -= forward;
    if ((world - local2world(Vector(w / 2 - kSelectorArrowInset, 0.0f, 0.0f))).length() < kSelectorArrowReach) change += forward;
    return change;
}

void MenuItemValueSelector::tick(double total, double dt) {
    MenuItem::tick(total, dt);
    const QelInput* in = theEngine->input;
    // A disabled or unhovered item, or no press, returns before mouseClick: only a press on the
    // item counts as a click.
    if (bDisabled || !bHovered || !in || !in->isAnyButtonDown()) return;
    const Context* context = theEngine->currentContext;
    if (pValue) {
        // Without a current context the press is taken at the origin.
        const int32_t change = stepAt(context ? context->mousePosition : Vector());
        // Step in 64 bits: a value near the int limits must clamp, not wrap.
        int64_t stepped = static_cast<int64_t>(*pValue) + change;
        if (stepped < minValue) stepped = minValue;
        if (stepped > maxValue) stepped = maxValue;
        *pValue = static_cast<int32_t>(stepped);
    }
    // Called even when stepAt returned 0, e.g. for a press on the middle of the frame.
    mouseClick();
}

void MenuItemValueSelector::render() {
    MenuItem::render();
    if (bDisabled || bHidden || !font || !pValue) return;
    const QelInput* in = theEngine->input;
    UColor colour = normalColour;
    // With keyboard input the arrows keep normalColour; otherwise they take the hover colour with
    // the highlight, clamped to 0..1, as alpha: 0.5 gives 127.
    if (!in || in->inputMode != QelInput::MODE_KEYBOARD)
        colour = (hoverColour & 0x00ffffffu) | (static_cast<UColor>(std::clamp(highlight, 0.0, 1.0) * 255.0) << 24);
    const bool rightToLeft = languageReadingOrder() != 0;
    const bool canLower = *pValue > minValue, canRaise = *pValue < maxValue;
    const float half = frameWidth() / 2 - kSelectorGlyphInset;
    Renderable placement;
    // Right to left the left arrow raises the value, so each arrow is drawn only while its own
    // direction can still move.
    if (rightToLeft ? canRaise : canLower) {
        placement.setOneOffPlacement(colour, Vector(position.x - half, position.y, position.z));
        font->drawText(&placement, kSelectorLeftArrowFlags, UString(1, kSelectorLeftGlyph));
    }
    if (rightToLeft ? canLower : canRaise) {
        placement.setOneOffPlacement(colour, Vector(position.x + half, position.y, position.z));
        font->drawText(&placement, kSelectorRightArrowFlags, UString(1, kSelectorRightGlyph));
    }
}

// The same hit points stepAt uses, not the glyph points; index 2 and on ends the list that
// navigation walks.
Vector MenuItemValueSelector::getPointerTarget(int32_t index) {
    const float half = frameWidth() / 2 - kSelectorArrowInset;
    if (index == 0) return worldToPointer(Vector(position.x - half, position.y, position.z));
    if (index == 1) return worldToPointer(Vector(position.x + half, position.y, position.z));
    return kNoTarget;
}

void MenuItemValueSelector::drawValueText(const UString& text, float textScale) {
    drawLocalText(font, kSelectorValueFlags, text, Vector(), textScale, captionColour, bShadowed != 0);
}

void MenuItemValueSelector::renderValue(float, float, float) {
    // Without a target nothing is drawn; otherwise the plain number, e.g. -3 as "-3".
    if (!pValue) return;
    drawValueText(std::to_wstring(*pValue), 1.0f);
}
