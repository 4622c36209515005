// GlintParticle: the flight, spin and shrink of one glint.
#include "GlintParticle.h"

#include <cmath>

#include "BurstFan.h"
#include "QelMath.h"

GlintParticle::GlintParticle(UColor colour, Vector from, float distance, float angle, double rate_)
    : start(from), end(from + Vector(std::cos(angle), std::sin(angle), 0.0f) * distance), rate(rate_) {
    // Each glint starts at a random spin.
    spin = BurstFan::roll01() * M_2PI;
    bSkipVisibility = 1;
    color = colour;
    setTransform(BurstFan::findSkin(L"glint:0"), &start, nullptr, nullptr, nullptr);
}

void GlintParticle::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // t is the fraction of the glint's life used so far.
    const double t = timeInState * rate;
    // The negated test also catches a NaN t.
    if (!(t <= 1.0) || !BurstFan::isLifeRate(rate)) {
        bMarkedForDeletion = 1;
        return;
    }
    // The spin runs at 4 × rate radians per second, so a rate of 1 gives 4 rad/s.
    spin = static_cast<float>(spin + dt * 4.0 * rate);
    Vector at = start;
    interpolate(at, start, end, INTERP_EASE_OUT_QUAD, static_cast<float>(t));
    // The scale falls from 1.5 at t = 0 to 0 at t = 1; at t = 0.5 it is 1.125.
    const float s = 1.5f - 1.5f * static_cast<float>(t * t);
    const Vector turn(0.0f, 0.0f, spin), size(s, s, 1.0f);
    setTransform(nullptr, &at, &turn, &size, nullptr);
}
