// EffectSparks: the spray's draws and the container's end.
#include "EffectSparks.h"

#include "ClientEffects.h"
#include "EffectSparksParticle.h"

namespace {
constexpr float kEffectSparksPi = 3.14159265358979323846f;
}

// r spreads the angle around direction: r=0.5 aims straight along it, and r near 0 or 1 reaches
// half the spread to either side. Below a full turn, angles in (pi, 3pi/2] lose pi/8 and angles
// above 3pi/2 gain pi/8, which moves both away from 3pi/2. Angles are not wrapped into [0, 2pi)
// first.
float EffectSparks::sparkDirection(float direction, float spread, float r) {
    float a = direction + spread * (r - 0.5f);
    if (spread < 2.0f * kEffectSparksPi) {
        if (a > 3.0f * kEffectSparksPi / 2.0f) a += kEffectSparksPi / 8.0f;
        else if (a > kEffectSparksPi) a -= kEffectSparksPi / 8.0f;
    }
    return a;
}

EffectSparks::EffectSparks(Skin* skin, int32_t count, float x, float y, float z, float direction, float spread,
                           float speedA, float speedB, float sizeA, float sizeB, double rate) {
    // A single squared draw u sets speed, size and life together, so faster sparks are also
    // thicker and longer-lived. Squaring skews the draws towards speedA and sizeA. Example: u=0.25
    // gives a speed a quarter of the way from A to B and a rate of 0.875×rate.
    for (int32_t i = 0; i < count; ++i) {
        const float a = sparkDirection(direction, spread, ClientEffects::random01());
        const float r2 = ClientEffects::random01();
        const float u = r2 * r2;
        const float speed = speedA + (speedB - speedA) * u;
        const float size = sizeA + (sizeB - sizeA) * u;
        addTail(new EffectSparksParticle(skin, Vector(x, y, z), a, rate * (1.0 - 0.5 * u), size, speed));
    }
}

// Once no spark child is left, the container marks itself for deletion.
void EffectSparks::tick(double total, double dt) {
    QelBase::tick(total, dt);
    if (!firstChild) bMarkedForDeletion = 1;
}
