// EffectSparksParticle: the spark's curve, length and life.
#include "EffectSparksParticle.h"

#include <algorithm>
#include <cmath>

#include "Skin.h"

namespace {
constexpr double kEffectSparksParticlePi = 3.14159265358979323846;
}

// turnFactor = -cos(angle), so a spark fired along angle 0 has its angle shrink by one radian per
// unit of life. A spark fired along pi has its angle grow instead, and one fired straight along
// ±pi/2 does not turn. maxLength is half the speed, capped at 50.
EffectSparksParticle::EffectSparksParticle(Skin* skin, Vector at, float angle, double rate_, float thickness_,
                                           float speed_)
    : rate(rate_), thickness(thickness_), speed(speed_) {
    bSkipVisibility = 1;
    const Vector turn(0.0f, 0.0f, angle), none(0.0f, 0.0f, 1.0f);
    setTransform(skin, &at, &turn, &none, nullptr);
    turnFactor = -std::cos(angle);
    maxLength = std::min(speed * 0.5f, 50.0f);
}

void EffectSparksParticle::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // h is this frame's share of the life and p is the life so far. Past 1 the spark is removed
    // without moving again.
    const double h = dt * rate;
    const double p = rate * timeInState;
    if (p > 1.0) {
        bMarkedForDeletion = 1;
        return;
    }
    // The length follows sin(pi·p): it is 0 at birth, maxLength at p=0.5 and 0 again at p=1.
    length = static_cast<float>(std::sin(kEffectSparksParticlePi * p) * maxLength);
    rotation.z = static_cast<float>(rotation.z + turnFactor * h);
    // Speed is also scaled by rate, so over its whole life a spark covers about speed units of
    // path.
    position.x += static_cast<float>(std::cos(rotation.z) * speed * h);
    position.y += static_cast<float>(std::sin(rotation.z) * speed * h);
    // The length is divided by the skin width to give the x scale. A missing or zero-width skin
    // counts as width 1.
    const float w = pSkin && pSkin->width > 0.0f ? pSkin->width : 1.0f;
    scale = Vector(length / w, thickness, 1.0f);
    updateVisuals();
}
