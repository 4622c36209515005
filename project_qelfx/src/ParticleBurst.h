// ParticleBurst: particles (its children, owned) that fly out in a fan while stepping through the
// frames of an animated texture; removes itself once the last particle is gone.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "QelBase.h"

class Texture;

class ParticleBurst : public QelBase {
public:
    ParticleBurst(int32_t count, bool orientToDirection, UColor colour, Texture* frames, float x, float y, float z,
                  float minDistance, float maxDistance, float direction, float spread, double minRate, double maxRate,
                  float minScale, float maxScale);

    void tick(double total, double dt) override;
};
