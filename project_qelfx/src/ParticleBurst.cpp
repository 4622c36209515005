// ParticleBurst: the rolls of every particle and the end of the burst.
#include "ParticleBurst.h"

#include "BurstFan.h"
#include "BurstParticle.h"

ParticleBurst::ParticleBurst(int32_t count, bool orientToDirection, UColor colour, Texture* frames, float x, float y,
                             float z, float minDistance, float maxDistance, float direction, float spread,
                             double minRate, double maxRate, float minScale, float maxScale) {
    // Each particle rolls its own fan, then its rate, then its scale.
    const int32_t n = BurstFan::particleCount(count);
    for (int32_t i = 0; i < n; ++i) {
        const BurstFan fan = BurstFan::roll(minDistance, maxDistance, direction, spread);
        const float r3 = BurstFan::roll01();
        // For example, minRate 1, maxRate 3 and a roll of 0.5 give a rate of 2.
        const float rate = static_cast<float>(minRate) + r3 * static_cast<float>(maxRate - minRate);
        const float r4 = BurstFan::roll01();
        const float scale = minScale + r4 * (maxScale - minScale);
        // Every particle starts at the same point and becomes an owned child of the burst.
        addTail(new BurstParticle(orientToDirection, colour, frames, Vector(x, y, z), fan.distance, fan.angle, rate,
                                  scale));
    }
}

void ParticleBurst::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // The check runs after the children have ticked, so a burst that got no particles ends on its
    // first tick.
    if (!firstChild) bMarkedForDeletion = 1;
}
