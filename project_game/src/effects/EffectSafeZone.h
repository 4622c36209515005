// EffectSafeZone: the green warning strip captioned with the safe-zone text: where the players
// are safe from what the wave is about to do.
#pragma once

#include "EffectWarningStrip.h"

class EffectSafeZone : public EffectWarningStrip {
public:
    static constexpr UColor kColour = 0xff00ff00u;
    EffectSafeZone(Vector position, float depth, float radius);
};
