// EffectEggBreak: one run through the splash frames.
#include "EffectEggBreak.h"

#include <cmath>

#include "EffectRandom.h"
#include "EffectResources.h"

EffectEggBreak::EffectEggBreak(Vector where, float depth) {
    texture = EffectResources::texture(L"eggBreak");
    // The rate is 0.75 to 1.5, so one splash takes between 2/3 and 4/3 of a second.
    rate = 0.75f + 0.75f * EffectRandom::unit();
    position = Vector(where.x, where.y, depth);
    updateVisuals();
}

void EffectEggBreak::tick(double, double dt) {
    progress += rate * static_cast<float>(dt);
    const int32_t n = EffectResources::frameCount(texture);
    if (n > 0) {
        // Progress maps onto frames 0 to n - 1, and the last is reached at progress 1. With 5
        // frames, progress 0.6 gives frame 2.
        const int32_t i =
            static_cast<int32_t>(std::floor(EffectRandom::clamp(progress, 0.0f, 1.0f) * static_cast<float>(n - 1)));
        Skin* frame = EffectResources::frame(texture, i);
        // The skin is only set again when the frame changes.
        if (frame && frame != pSkin) setTransform(frame, nullptr, nullptr, nullptr, nullptr);
    }
    if (progress >= 1.0f) bMarkedForDeletion = 1;
}
