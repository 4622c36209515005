// EffectVent: the puff's draws and the container's end.
#include "EffectVent.h"

#include <cmath>

#include "ClientEffects.h"
#include "EffectVentParticle.h"

namespace {
constexpr float kEffectVentPi = 3.14159265358979323846f;
}

EffectVent::EffectVent(int32_t count, UColor colour, float x, float y, float z, float distanceMin, float distanceMax,
                       float direction, float spread, double rate) {
    // r1 places a particle across the spread: 0 and 1 at its edges, 0.5 on direction itself. Below
    // a full turn, the reach is scaled by the cosine of that offset, rounding the puff's front;
    // for example, r1=0.75 gives about 0.71. r2 picks the reach between distanceMin and
    // distanceMax.
    for (int32_t i = 0; i < count; ++i) {
        const float r1 = ClientEffects::random01();
        const float r2 = ClientEffects::random01();
        float distance = distanceMin + (distanceMax - distanceMin) * r2;
        if (spread < 2.0f * kEffectVentPi) distance *= std::cos((2.0f * r1 - 1.0f) * kEffectVentPi / 2.0f);
        const float a = direction + 0.5f * spread * (2.0f * r1 - 1.0f);
        const Vector start(x, y, z);
        addTail(new EffectVentParticle(start, start + Vector(std::cos(a), std::sin(a), 0.0f) * distance, rate, colour));
    }
}

// The puff ends once every particle child has removed itself.
void EffectVent::tick(double total, double dt) {
    QelBase::tick(total, dt);
    if (!firstChild) bMarkedForDeletion = 1;
}
