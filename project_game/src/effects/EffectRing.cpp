// EffectRing: the ring's growth, its opening hole and its fade.
#include "EffectRing.h"

#include <algorithm>

#include "ClientEffects.h"
#include "FlareRing.h"
#include "Quad.h"

// The skin is cast to Quad for copySkin, so any other skin type reaches copySkin as null. The ring
// starts with both radii 0 and is placed only once, here.
EffectRing::EffectRing(Skin* skin, UColor colour, float x, float y, float z, float radius_, double innerStart_,
                       double rate_)
    : radius(radius_), innerStart(innerStart_), rate(rate_) {
    ring = new FlareRing(ClientEffects::detailOn() ? 64 : 32);
    ring->copySkin(dynamic_cast<Quad*>(skin), 6.0f);
    ring->setRadii(0.0f, 0.0f);
    const Vector at(x, y, z);
    setTransform(ring, &at, nullptr, nullptr, nullptr);
    // The ring mesh becomes this effect's skin and is owned through bOwnsSkin.
    bOwnsSkin = true;
    color = colour;
}

// g is the life fraction clamped to [0,1]. h is how far the inner edge has got through the life
// left after d; it stays 0 when d is 1 or more. Eased mode maps x to 1-(1-x)², which moves fast at
// first and slow at the end. Example with c=0.75 and d=0.5: g=0.75 and h=0.5, so linear mode gives
// outer 0.75 and inner 0.5, and eased mode gives 0.9375 and 0.75.
void EffectRing::edges(double c, double d, bool eased, float& outer, float& inner) {
    const double g = std::min(1.0, std::max(0.0, c));
    const double h = d >= 1.0 ? 0.0 : std::min(1.0, std::max(0.0, (c - d) / (1.0 - d)));
    if (eased) {
        outer = static_cast<float>(1.0 - (1.0 - g) * (1.0 - g));
        inner = d >= 1.0 ? 0.0f : static_cast<float>(1.0 - (1.0 - h) * (1.0 - h));
    } else {
        outer = static_cast<float>(g);
        inner = static_cast<float>(h);
    }
}

void EffectRing::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // c reaches 1 after 1/rate seconds; at rate 2 the ring lasts half a second. Deletion is
    // decided before the reverse flip, so a reversed ring ends just as soon.
    double c = timeInState * rate;
    if (c >= 1.0) bMarkedForDeletion = 1;
    if (bReverse) c = 1.0 - c;
    float outer = 0.0f, inner = 0.0f;
    edges(c, innerStart, bEased, outer, inner);
    ring->setRadii(radius * inner, radius * outer);
    const double g = std::min(1.0, std::max(0.0, c));
    // Alpha falls as 255(1-g²); g=0.5 gives 191. Reversed, g runs from 1 down to 0, so the ring
    // fades in instead.
    const int32_t alpha = static_cast<int32_t>(255.0 - 255.0 * g * g);
    // Only the top byte is replaced, which keeps the constructor's colour. The clamp holds the
    // value in 0..255.
    color = (color & 0x00ffffffu) | (static_cast<UColor>(std::max(0, std::min(255, alpha))) << 24);
    updateVisuals();
}
