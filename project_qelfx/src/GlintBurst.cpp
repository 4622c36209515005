// GlintBurst: the fan of glints and the end of the burst.
#include "GlintBurst.h"

#include "BurstFan.h"
#include "GlintParticle.h"

GlintBurst::GlintBurst(int32_t count, UColor colour, float x, float y, float z, float minDistance, float maxDistance,
                       float direction, float spread, double rate) {
    // The count is clamped, so a negative one makes no glints.
    const int32_t n = BurstFan::particleCount(count);
    for (int32_t i = 0; i < n; ++i) {
        // Each glint gets its own roll across the fan.
        const BurstFan fan = BurstFan::roll(minDistance, maxDistance, direction, spread);
        addTail(new GlintParticle(colour, Vector(x, y, z), fan.distance, fan.angle, rate));
    }
}

void GlintBurst::tick(double total, double dt) {
    // The base tick runs the children first; with no child left the burst marks itself, so a burst
    // of 0 ends on its first tick.
    QelBase::tick(total, dt);
    if (!firstChild) bMarkedForDeletion = 1;
}
