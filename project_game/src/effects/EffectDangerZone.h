// EffectDangerZone: the red warning strip captioned with the danger-zone text: where an attack
// is about to land.
#pragma once

#include "EffectWarningStrip.h"

class EffectDangerZone : public EffectWarningStrip {
public:
    static constexpr UColor kColour = 0xff0040ffu;
    EffectDangerZone(Vector position, float depth, float radius);
};
