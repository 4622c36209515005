// GalaxyGlint: one twinkle.
#include "GalaxyGlint.h"

#include <cmath>

#include "EffectRandom.h"
#include "EffectResources.h"

GalaxyGlint::GalaxyGlint(Vector where, float depth) {
    // A rate of 0.5 to 1 gives a life of one to two seconds.
    rate = 0.5f + 0.5f * EffectRandom::unit();
    const Vector at(where.x, where.y, depth);
    // Starting at zero size means nothing shows before the first tick.
    const Vector none(0.0f, 0.0f, 1.0f);
    setTransform(EffectResources::skin(L"glint:0"), &at, nullptr, &none, nullptr);
    bSkipVisibility = 1;
    // The forced top bit keeps alpha between 128 and 255.
    const uint32_t alpha = (nextRandom() | 0x80u) & 0xffu;
    color = (alpha << 24) | 0x00ffffffu;
}

void GalaxyGlint::tick(double, double dt) {
    age += rate * static_cast<float>(dt);
    // Size rises from 0 to 1 at age 0.5 and falls back to 0 at age 1.
    const float s = std::sin(3.1415927f * age);
    scale = Vector(s, s, 1.0f);
    rotation.z = 5.0f * age;
    updateVisuals();
    if (age >= 1.0f) bMarkedForDeletion = 1;
}
