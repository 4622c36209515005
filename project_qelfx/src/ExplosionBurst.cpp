// ExplosionBurst: the burst with its frame texture.
#include "ExplosionBurst.h"

#include "BurstFan.h"

ExplosionBurst::ExplosionBurst(int32_t count, UColor colour, float x, float y, float z, float minDistance, float maxDistance,
                     float direction, float spread, double minRate, double maxRate, float minScale, float maxScale)
    : ParticleBurst(count, false, colour, BurstFan::findTexture(L"explosion"), x, y, z, minDistance, maxDistance, direction,
                    spread, minRate, maxRate, minScale, maxScale) {}
