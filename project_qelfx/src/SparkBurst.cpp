// SparkBurst: the sparks, the shrinking flare and the end of the burst.
#include "SparkBurst.h"

#include <algorithm>

#include "BurstFan.h"
#include "SparkParticle.h"

namespace {
// Flare colour used when the caller passes 0.
constexpr UColor kOrange = 0xff0040ffu;
}

SparkBurst::SparkBurst(int32_t count, UColor colour, float x, float y, float z, float minDistance, float maxDistance,
                       float direction, float spread, double rate, float flareSize_)
    : flareSize(flareSize_) {
    // The sparks get the caller's colour unchanged, so 0 still reaches them and they choose their
    // own default.
    color = colour != 0 ? colour : kOrange;
    const Vector at(x, y, z), size(flareSize, flareSize, 1.0f);
    // The flare sits at the burst point, flareSize across in x and y.
    setTransform(BurstFan::findSkin(L"flareBig:0"), &at, nullptr, &size, nullptr);
    const int32_t n = BurstFan::particleCount(count);
    for (int32_t i = 0; i < n; ++i) {
        const BurstFan fan = BurstFan::roll(minDistance, maxDistance, direction, spread);
        // All sparks share the start point and the rate; only the distance and the angle are
        // rolled.
        addTail(new SparkParticle(at, fan.distance, fan.angle, rate, colour));
    }
}

void SparkBurst::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // d reaches 1 after 0.25 s. A flareSize of 2 at 0.1 s gives d = 0.4 and a scale of 1.2.
    const double d = std::min(1.0, timeInState * 4.0);
    setScaleXY(static_cast<float>(flareSize * (1.0 - d)));
    // Both conditions are needed: long-lived sparks keep the burst alive while its flare sits at
    // scale 0.
    if (d == 1.0 && !firstChild) bMarkedForDeletion = 1;
}

void SparkBurst::render() {
    QelBase::render();
    Renderable::render();
}
