// GlintBurst: a fan of spinning glints (its children, owned); removes itself once the last glint
// is gone.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "QelBase.h"

class GlintBurst : public QelBase {
public:
    GlintBurst(int32_t count, UColor colour, float x, float y, float z, float minDistance, float maxDistance,
               float direction, float spread, double rate);

    void tick(double total, double dt) override;
};
