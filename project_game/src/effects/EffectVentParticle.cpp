// EffectVentParticle: ease-out travel plus a widening wobble.
#include "EffectVentParticle.h"

#include <cmath>

#include "ClientEffects.h"

namespace {
constexpr float kEffectVentParticleTwoPi = 6.2831853f;
}

EffectVentParticle::EffectVentParticle(Vector start_, Vector end_, double rate_, UColor colour)
    : start(start_), end(end_), rate(rate_) {
    // A random starting angle keeps the particles' wobbles out of step.
    wobbleAngle = kEffectVentParticleTwoPi * ClientEffects::random01();
    color = colour;
    bSkipVisibility = 1;
    setTransform(ClientEffects::skin(L"particleVent:0"), &start, nullptr, nullptr, nullptr);
}

void EffectVentParticle::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // p runs from 0 to 1 over 1/rate seconds; past 1 the particle is removed.
    const double p = timeInState * rate;
    if (p > 1.0) {
        bMarkedForDeletion = 1;
        return;
    }
    // Size shrinks as 1-p²: 0.75 at half life and 0 at the end.
    const float s = static_cast<float>(1.0 - p * p);
    // The wobble turns 4·rate radians per second, which makes four radians over a full life.
    wobbleAngle = static_cast<float>(wobbleAngle + 4.0 * rate * dt);
    // Ease-out along the path: e is 0.75 at half life.
    const float e = static_cast<float>(1.0 - (1.0 - p) * (1.0 - p));
    // The wobble radius widens linearly from 0 to 20 units.
    const float w = static_cast<float>(20.0 * p);
    position = start + (end - start) * e + Vector(std::cos(wobbleAngle) * w, std::sin(wobbleAngle) * w, 0.0f);
    scale = Vector(s, s, 1.0f);
    updateVisuals();
}
