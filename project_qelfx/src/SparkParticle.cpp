// SparkParticle: head and tail of the streak.
#include "SparkParticle.h"

#include <algorithm>
#include <cmath>

#include "BurstFan.h"
#include "Skin.h"

namespace {
constexpr UColor kSparkParticleWhite = 0xffffffffu;

// 1 - (1 - t)^2 over t clamped to [0, 1]: fast start, slow end.
double easeOut(double t) {
    const double r = 1.0 - std::clamp(t, 0.0, 1.0);
    return 1.0 - r * r;
}
}  // namespace

SparkParticle::SparkParticle(Vector from, float distance_, float angle_, double rate_, UColor colour)
    : start(from), angle(angle_), distance(distance_), rate(rate_),
      direction(std::cos(angle_), std::sin(angle_), 0.0f) {
    bSkipVisibility = 1;
    color = colour != 0 ? colour : kSparkParticleWhite;
    Skin* skin = BurstFan::findSkin(colour != 0 ? L"spark:0" : L"spark:1");
    const Vector turn(0.0f, 0.0f, angle), hidden(0.0f, 0.0f, 1.0f);
    setTransform(skin, &start, &turn, &hidden, nullptr);
}

void SparkParticle::tick(double total, double dt) {
    QelBase::tick(total, dt);
    const double t = timeInState * rate;
    const float head = static_cast<float>(distance * easeOut(t));
    const float tail = static_cast<float>(1.25 * distance * easeOut(t - 0.25));
    const float skinWidth = pSkin ? pSkin->width : 0.0f;
    const float sx = skinWidth > 0.0f ? (head - tail) / skinWidth : 0.0f;
    const Vector at = start + direction * head;
    const Vector size(sx, std::max(0.25f, sx / 2.0f), 1.0f);
    setTransform(nullptr, &at, nullptr, &size, nullptr);
    // Once both ends have stopped nothing changes any more: a spark of no length ends there too.
    if (tail > head || !(t < 1.25) || !BurstFan::isLifeRate(rate)) bMarkedForDeletion = 1;
}
