// WeaponLightning: weapon type 4, the lightning beam. For now the least gun under its real name: it has the
// type's timing and cost, and until the real gun is built each shot is the ion gun's fan at the level.
#pragma once

#include "WeaponContinuous.h"

class WeaponLightning : public WeaponContinuous {
    QEL_DECLARE_CLASS()
public:
    WeaponLightning();
    void local_fire(Vector position, float depth, float angle) override;
};
