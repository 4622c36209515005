// BurstParticle: the flight and the frame animation of one particle.
#include "BurstParticle.h"

#include <algorithm>
#include <cmath>

#include "BurstFan.h"
#include "QelMath.h"
#include "Texture.h"

BurstParticle::BurstParticle(bool orientToDirection, UColor colour, Texture* frames_, Vector from, float distance,
                             float angle, double rate_, float scale_)
    : frames(frames_), start(from), end(from + Vector(std::cos(angle), std::sin(angle), 0.0f) * distance),
      rate(rate_) {
    bSkipVisibility = 1;
    color = colour;
    // The particle's turn is either the flight angle or a random one.
    const Vector turn(0.0f, 0.0f, orientToDirection ? angle : BurstFan::roll01() * M_2PI);
    const Vector size(scale_, scale_, 1.0f);
    setTransform(nullptr, &start, &turn, &size, nullptr);
}

void BurstParticle::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // t is the fraction of the particle's life used so far; a rate of 2 gives it a life of 0.5 s.
    const double t = timeInState * rate;
    // The negated test also catches a NaN t.
    if (!(t <= 1.0) || !BurstFan::isLifeRate(rate)) {
        bMarkedForDeletion = 1;
        return;
    }
    Skin* skin = nullptr;
    if (frames && !frames->skins.empty()) {
        const int32_t last = static_cast<int32_t>(frames->skins.size()) - 1;
        // The frame index is last × t, rounded down; with 5 frames and t = 0.6 that is frame 2.
        const int32_t index = std::clamp(static_cast<int32_t>(static_cast<double>(last) * t), 0, last);
        skin = frames->skins[static_cast<size_t>(index)];
    }
    Vector at = start;
    interpolate(at, start, end, INTERP_EASE_OUT_QUAD, static_cast<float>(t));
    // When there are no frames, the skin it already had is kept.
    if (skin) pSkin = skin;
    setTransform(nullptr, &at, nullptr, nullptr, nullptr);
}
