// BonusPopup: the slide and the plate with its two texts.
#include "BonusPopup.h"

#include <algorithm>

#include "FontQuad.h"
#include "Global.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "Skin.h"

BonusPopup::BonusPopup(const UString& label_, const UString& valueText_, UColor colour, int32_t side_)
    : side(side_), label(label_), valueText(valueText_) {
    color = colour;
    // When the skin is missing, tick slides the plate by kPlateWidth instead of the skin's width.
    if (theEngine && theEngine->resourceManager) pSkin = static_cast<Skin*>(theEngine->resourceManager->find(L"hud:3", false));
}

BonusPopup::~BonusPopup() = default;

float BonusPopup::slideAt(double a) {
    // Example: age 0.25 gives g 0.5, so the plate is still 0.25 widths out; from age 0.5 on it
    // rests at the anchor.
    const double g = std::clamp(2.0 * a, 0.0, 1.0);
    return static_cast<float>((1.0 - g) * (1.0 - g));
}

float BonusPopup::labelSqueeze(float labelWidth, float valueWidth) {
    // The value and a 2-unit gap are taken from the plate first. Example: label 250, value 50
    // leaves 152, so the squeeze is 0.608. A value wider than the plate gives 0, and an empty
    // label returns 1 before any division.
    const float available = static_cast<float>(kPlateWidth) - (valueWidth + 2.0f);
    if (labelWidth <= available || labelWidth <= 0.0f) return 1.0f;
    return std::max(0.0f, available) / labelWidth;
}

void BonusPopup::tick(double total, double dt) {
    age += dt;
    bTicked = true;
    QelBase::tick(total, dt);
    const float w = pSkin ? pSkin->width : static_cast<float>(kPlateWidth);
    position = anchor + Vector(static_cast<float>(side) * w * slideAt(age), 0.0f, 0.0f);
    // Side -1 keeps the plate unmirrored; side 1 flips it horizontally.
    scale = Vector(static_cast<float>(-side), 1.0f, 1.0f);
    updateVisuals();
}

void BonusPopup::render() {
    if (bHidden) return;
    Renderable::render();
    FontQuad* font = theApplication ? theApplication->fontSmall : nullptr;
    // Without a font, only the plate is drawn.
    if (!font) return;
    float v = 0.0f, l = 0.0f, h = 0.0f;
    font->measureText(valueText, false, nullptr, v, h);
    font->measureText(label, false, nullptr, l, h);
    const float x0 = position.x - 2.0f * static_cast<float>(side);
    Renderable text;
    text.color = kTextColour;
    text.position = Vector(x0, position.y, position.z);
    text.scale = Vector(labelSqueeze(l, v), 1.0f, 1.0f);
    text.updateVisuals();
    font->drawText(&text, side == -1 ? 18 : 24, label);
    // The value sits one plate width across, and its scale is reset so that only the label is
    // squeezed.
    text.position = Vector(x0 - static_cast<float>(kPlateWidth * side), position.y, position.z);
    text.scale = Vector(1.0f, 1.0f, 1.0f);
    text.updateVisuals();
    font->drawText(&text, side == -1 ? 24 : 18, valueText);
}
