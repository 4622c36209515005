// EffectFlash: shrink with a flicker of +-25 % around the shrinking size.
#include "EffectFlash.h"

#include <algorithm>

#include "ClientEffects.h"

EffectFlash::EffectFlash(Skin* skin, UColor colour, float x, float y, float z, float startScale_, double rate_)
    : startScale(startScale_), rate(rate_) {
    const Vector at(x, y, z);
    setTransform(skin, &at, nullptr, nullptr, nullptr);
    color = colour;
}

// Total time is ignored and age advances by dt * rate. The size falls linearly from startScale to
// 0 at age 1 and is multiplied by a flicker of 0.75 to 1.25. With rate 4 the flash is marked after
// about 0.25 s.
void EffectFlash::tick(double, double dt) {
    age = static_cast<float>(age + dt * rate);
    const float k = startScale * (1.0f - std::min(1.0f, std::max(0.0f, age)));
    const float s = k * (0.75f + 0.5f * ClientEffects::random01());
    scale.x = scale.y = s;
    updateVisuals();
    if (age > 1.0f) bMarkedForDeletion = 1;
}
