// EffectLightshard: the ray's growth and fade.
#include "EffectLightshard.h"

#include <cmath>

#include "EffectRandom.h"
#include "EffectResources.h"

// The start scale of (0, 0, 1) hides the ray until its first tick sets the real scale.
EffectLightshard::EffectLightshard(Vector where, float depth, float newLength, double newRate)
    : length(newLength), rate(newRate) {
    const Vector at(where.x, where.y, depth);
    const Vector none(0.0f, 0.0f, 1.0f);
    setTransform(EffectResources::skin(L"lightshard:0"), &at, nullptr, &none, nullptr);
}

// age advances by rate * dt. The length along x grows linearly with age. The thickness is sin(pi *
// age) * age * length, which is 0 at age 0 and age 1 and half the length at age 0.5.
void EffectLightshard::tick(double, double dt) {
    age += static_cast<float>(rate * dt);
    scale = Vector(age * length, std::sin(3.1415927f * age) * age * length, length);
    updateVisuals();
    int32_t alpha = 255;
    // Alpha rises over the first quarter of the age and falls over the last: age 0.9 gives 255 -
    // 0.6 * 255 = 102.
    if (age < 0.25f) alpha = static_cast<int32_t>(EffectRandom::clamp(4.0f * age, 0.0f, 1.0f) * 255.0f);
    else if (age > 0.75f) alpha = static_cast<int32_t>(255.0f - EffectRandom::clamp(4.0f * (age - 0.75f), 0.0f, 1.0f) * 255.0f);
    color = (static_cast<UColor>(alpha) << 24) | (color & 0x00ffffffu);
    // The ray is marked once age passes 1, so rate 2 lasts about 0.5 s.
    if (age > 1.0f) bMarkedForDeletion = 1;
}
