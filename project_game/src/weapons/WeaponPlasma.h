// WeaponPlasma: weapon type 5, the plasma beam. For now the least gun under its real name: it has the type's
// timing and cost, and until the real gun is built each shot is the ion gun's fan at the level.
#pragma once

#include "WeaponContinuous.h"

class WeaponPlasma : public WeaponContinuous {
    QEL_DECLARE_CLASS()
public:
    WeaponPlasma();
    void local_fire(Vector position, float depth, float angle) override;
};
