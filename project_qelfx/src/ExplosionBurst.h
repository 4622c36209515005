// ExplosionBurst: a ParticleBurst over the "explosion" frames, particles turned at random.
#pragma once

#include "ParticleBurst.h"

class ExplosionBurst : public ParticleBurst {
public:
    ExplosionBurst(int32_t count, UColor colour, float x, float y, float z, float minDistance, float maxDistance,
              float direction, float spread, double minRate, double maxRate, float minScale, float maxScale);
};
