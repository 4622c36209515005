// SmokeBurst: a ParticleBurst over the "smoke" frames, particles turned at random.
#pragma once

#include "ParticleBurst.h"

class SmokeBurst : public ParticleBurst {
public:
    SmokeBurst(int32_t count, UColor colour, float x, float y, float z, float minDistance, float maxDistance,
              float direction, float spread, double minRate, double maxRate, float minScale, float maxScale);
};
