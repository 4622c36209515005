// ContextMedalsCareer: the panels in reading order, the slide into place on opening, the drag and
// glide clamped to the ends, and the page buttons.
#include "ContextMedalsCareer.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "ContextStarfieldLayer.h"
#include "GameText.h"
#include "Global.h"
#include "MedalItem.h"
#include "MedalPanel.h"
#include "MenuItemButton.h"
#include "MenuItemCloseButton.h"
#include "StripDrag.h"
#include "Qel.h"
#include "TextLabel.h"

// Shows the medal panels side by side on a child context whose camera x follows the interpolated
// scroll value. The constructor lays the panels kSlotWidth apart, reversed for right-to-left
// reading, and starts scroll two slots beyond the end so the strip slides into place. Each tick,
// StripDrag::apply adjusts scroll, centreSlot and the static glide speed, then scroll advances and
// the camera follows it. The prev and next buttons move centreSlot by one within
// kFirstSlot..kLastSlot. medalGlideSpeed starts at zero and, being static, keeps its value from
// one instance to the next.
float ContextMedalsCareer::medalGlideSpeed = 0.0f;

namespace {

// 250 * 1 = 250 and 250 * 13 = 3250: the camera x values for the first and last slot the strip may
// centre on.
constexpr float kLeftEnd = ContextMedalsCareer::kSlotWidth * ContextMedalsCareer::kFirstSlot;
constexpr float kRightEnd = ContextMedalsCareer::kSlotWidth * ContextMedalsCareer::kLastSlot;

}  // namespace

ContextMedalsCareer::ContextMedalsCareer() {
    bDeleteOnClose = 1;
    backgroundContext = static_cast<Context*>(theApplication->starfieldLayer);
    const int32_t T = edgeY;
    const int32_t R = edgeX;
    const float s = READING_SIGN_F;

    strip = new Context();
    addTail(strip);

    TextLabel* title = new TextLabel(GameText::get(TXT_CAREERMEDALS), theApplication->fontLarge, 0xffffffffu, 0.0f,
                                     static_cast<float>(T), 0.0f);
    title->bAutoDelete = false;
    addTail(title);

    MenuItemCloseButton* back =
        new MenuItemCloseButton(GameText::get(TXT_BACK), L"", static_cast<float>(80 - R), static_cast<float>(-T), 0.0f);
    back->setWidth(160);
    addItem(back, false);
    // Items mirror their x right to left, so these two keep their sides in both reading orders.
    prevButton = new MenuItemButton(UString(1, L'\x03'), L"", -30.0f * s, static_cast<float>(-T), 0.0f);
    prevButton->setWidth(50);
    addItem(prevButton, false);
    nextButton = new MenuItemButton(UString(1, L'\x04'), L"", 30.0f * s, static_cast<float>(-T), 0.0f);
    nextButton->setWidth(50);
    addItem(nextButton, false);

    const bool rightToLeft = languageReadingOrder() == 1;
    for (int32_t k = 0; k < MedalItem::kMedals; ++k) {
        // Right to left, slot k shows medal kMedals - 1 - k, so medal 0 lands in the last slot;
        // each panel's x is always 250 * k.
        const int32_t t = rightToLeft ? MedalItem::kMedals - 1 - k : k;
        // Title and hint text ids are taken as consecutive runs starting at the first medal's ids,
        // offset by the medal index t.
        strip->addTail(new MedalPanel(GameText::get(TXT_MEDALWAVE30MULTIKILL + t),
                                      GameText::get(TXT_MEDALWAVE30MULTIKILLHINT + t), t, MedalItem::countOf(t),
                                      kSlotWidth * static_cast<float>(k), 0.0f, 0.0f));
    }
    // The strip slides two slots into place as the screen opens.
    if (rightToLeft) {
        // Right to left, scroll starts at 3250 + 500 = 3750 and glides toward slot 13 at 3250;
        // left to right it starts at 250 - 500 = -250 and glides toward slot 1 at 250.
        scroll.set(kRightEnd + 2.0f * kSlotWidth);
        centreSlot = kLastSlot;
    } else {
        scroll.set(kLeftEnd - 2.0f * kSlotWidth);
        centreSlot = kFirstSlot;
    }
    scroll.setTarget(kSlotWidth * static_cast<float>(centreSlot), 0.0f);
}

ContextMedalsCareer::~ContextMedalsCareer() = default;

void ContextMedalsCareer::tickContents(double total, double dt) {
    // The drag step runs before scroll.update so that any target it sets is interpolated in this
    // same tick.
    StripDrag::apply(scroll, centreSlot, medalGlideSpeed, kSlotWidth, kLastSlot, dt);
    scroll.update(total, dt);
    // Position and target are moved together, so the camera keeps looking straight ahead while the
    // strip scrolls.
    strip->camera->position.x = scroll.value;
    strip->camera->target.x = scroll.value;
    stripDrag.noteRest(L"medal", scroll, centreSlot);
    if (prevButton->takeClicked()) {
        // The clamp keeps a press on the first slot at slot 1; from slot 5 a press moves the
        // target to 4 * 250 = 1000.
        centreSlot = std::clamp(centreSlot - 1, kFirstSlot, kLastSlot);
        scroll.setTarget(kSlotWidth * static_cast<float>(centreSlot), 0.0f);
    }
    if (nextButton->takeClicked()) {
        centreSlot = std::clamp(centreSlot + 1, kFirstSlot, kLastSlot);
        scroll.setTarget(kSlotWidth * static_cast<float>(centreSlot), 0.0f);
    }
    // Slots 1 and 13 disable the arrow that would leave the range. This is set before the base
    // tick, so a disabled arrow is already disabled when that tick handles input.
    prevButton->bDisabled = centreSlot < 2 ? 1 : 0;
    nextButton->bDisabled = centreSlot > 12 ? 1 : 0;
    // The base tick runs last, so a click it registers here is taken above on the following tick.
    MenuScreen::tickContents(total, dt);
}
