// PuppetFood: the food, its bubble, the bob.
#include "PuppetFood.h"

#include <algorithm>
#include <cmath>

#include "EffectRandom.h"
#include "EffectResources.h"
#include "Qel.h"
#include "Skin.h"

PuppetFood::PuppetFood() {
    phase = EffectRandom::unit();
    Texture* texture = EffectResources::texture(L"food");
    const int32_t n = EffectResources::frameCount(texture);
    const uint32_t value = nextRandom();
    // The piece is picked by remainder; the check on n guards an empty texture.
    pSkin = n > 0 ? EffectResources::frame(texture, static_cast<int32_t>(value % static_cast<uint32_t>(n)))
                  : nullptr;
    bubble.pSkin = EffectResources::skin(L"bubble:0");
    // Without a positive bubble height the scale is left as it is, which avoids a division by
    // zero.
    if (pSkin && bubble.pSkin && bubble.pSkin->height > 0.0f) {
        // The bubble is scaled to 1.5 times the larger side of the food: for a 20 by 30 piece and
        // a 60-high bubble s is 0.75, which gives a bubble 45 high.
        const float s = 1.5f * std::max(pSkin->width, pSkin->height) / bubble.pSkin->height;
        bubble.scale = Vector(s, s, 1.0f);
    }
}

void PuppetFood::tick(double, double dt) {
    constexpr float kTwoPi = 6.28318530717958647692f;
    phase = std::fmod(phase + static_cast<float>(dt), 1.0f);
    // The bob runs from 0 down to -6 and back each second, unscaled.
    const Vector at = basePosition + Vector(0.0f, 3.0f * std::cos(kTwoPi * phase) - 3.0f, 0.0f);
    setTransform(pSkin, &at, nullptr, nullptr, nullptr);
    // The bubble takes the same point, so food and bubble move together.
    bubble.setTransform(bubble.pSkin, &at, nullptr, nullptr, nullptr);
}

void PuppetFood::render() {
    // The food is drawn first, so the bubble covers it.
    Renderable::render();
    bubble.render();
}
