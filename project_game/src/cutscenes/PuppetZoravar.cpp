// PuppetZoravar: the bob and the flap.
#include "PuppetZoravar.h"

#include <cmath>

#include "EffectRandom.h"
#include "EffectResources.h"
#include "Qel.h"

PuppetZoravar::PuppetZoravar(float x, float y, float z)
    : startPosition(x, y, z), basePosition(x, y, z), texture(EffectResources::texture(L"zoravarPuppet")) {
    phase = EffectRandom::unit();
    position = basePosition;
    pSkin = EffectResources::frame(texture, 0);
}

void PuppetZoravar::tick(double, double dt) {
    phase = std::fmod(phase + static_cast<float>(dt), 1.0f);
    // b rises from 0 to 0.5 and falls back each second, so u runs 0 to 1 to 0.
    const float b = phase < 0.5f ? phase : 1.0f - phase;
    const float u = 2.0f * b;
    const int32_t n = EffectResources::frameCount(texture);
    // With 5 frames, u 1 at mid-cycle gives frame 4: the wing runs up through the frames and back
    // down.
    const int32_t frame = n > 1 ? static_cast<int32_t>(u * static_cast<float>(n - 1)) : 0;
    // The body rises up to 2 units at phase 0.5, together with the flap.
    const Vector at = basePosition + Vector(0.0f, 2.0f * u, 0.0f);
    setTransform(EffectResources::frame(texture, frame), &at, nullptr, nullptr, nullptr);
}
