// EffectPortalSwirl: a dark streak that a portal draws into itself.
#pragma once

#include "EffectEnergyPullParticle.h"

class EffectPortalSwirl : public EffectEnergyPullParticle {
public:
    EffectPortalSwirl(Vector centre, float z, float distance, float direction);
};
