// EffectWarningStrip: the ring, its fades and its caption.
#include "EffectWarningStrip.h"

#include <algorithm>
#include <cmath>

#include "EffectKit.h"
#include "FlareRing.h"
#include "FontQuad.h"
#include "Global.h"
#include "Qel.h"
#include "QelMath.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "TextLabel.h"

namespace {
double clamp01(double x) { return std::min(1.0, std::max(0.0, x)); }
}

// Without the warningStrip frame there is no ring skin, but the caption is still shown. Without
// the small outline font there is no caption at all.
EffectWarningStrip::EffectWarningStrip(UColor colour, const UString& caption, Vector where, float depth, float radius)
    : ringColour(colour) {
    const bool detail = EffectKit::detail();
    Quad* source = EffectKit::skin(L"warningStrip:0");
    if (source) {
        FlareRing* ring = new FlareRing(detail ? 64 : 32);
        ring->copySkin(source, stripeRepeats(radius));
        const float h = source->frameHeight();
        // The frame's top edge runs round the outside.
        ring->setRadii(radius + h * 0.5f, radius - h * 0.5f);
        pSkin = ring;
        bOwnsSkin = true;
    }
    position = Vector(where.x, where.y, depth);
    color = colour;
    // The caption is a child with the same kLife and half-second fades, so it fades along with the
    // ring.
    if (theApplication && theApplication->fontSmallOutline) {
        TextLabel* label = new TextLabel(caption, theApplication->fontSmallOutline, 0xffffffffu, where.x, where.y, depth);
        label->flags = FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_CENTER_Y;
        label->bShadow = false;
        label->color = colour;
        label->lifetime = kLife;
        label->fadeInTime = 0.5;
        label->fadeOutTime = 0.5;
        addTail(label);
    }
    updateVisuals();
}

EffectWarningStrip::~EffectWarningStrip() = default;

// Circumference over 256, floored to quarter steps. Radius 100 gives 628.3/256 = 2.454; times 4 is
// 9.82, which floors to 9, giving 2.25 repeats.
float EffectWarningStrip::stripeRepeats(float radius) {
    return std::floor(2.0f * QEL_PI * radius / 256.0f * 4.0f) / 4.0f;
}

// Fades in over the first half second, fades out over the last half second, and stays at 255 in
// between. With life 3, both age 0.25 and age 2.75 give 127. When a life is shorter than one
// second, the fade-in branch is checked first and wins.
int32_t EffectWarningStrip::ringAlpha(double a, double l) {
    if (a < 0.5) return static_cast<int32_t>(clamp01(2.0 * a) * 255.0);
    if (l - a < 0.5) return static_cast<int32_t>(255.0 - clamp01((a - (l - 0.5)) / 0.5) * 255.0);
    return 255;
}

void EffectWarningStrip::tick(double total, double dt) {
    Renderable::tick(total, dt);
    // The ring turns 0.125 radians per second. Alpha is computed before age advances, so the first
    // frame uses age 0.
    rotation.z += static_cast<float>(0.125 * dt);
    color = (ringColour & 0x00ffffffu) | (static_cast<UColor>(ringAlpha(age, life)) << 24);
    updateVisuals();
    age += dt;
    // Deletion comes on the first tick that ends with age past life.
    if (life < age) bMarkedForDeletion = 1;
}

// The caption children are drawn after the ring, so they lie on top of it.
void EffectWarningStrip::render() {
    Renderable::render();
    for (BasicLink* c = firstChild; c; c = c->next) static_cast<QelBase*>(c)->render();
}
