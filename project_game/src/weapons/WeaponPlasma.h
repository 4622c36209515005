// WeaponPlasma: weapon type 5, the plasma beam. For now the least gun under its real name: it has the type's
// timing and cost, and each shot only logs that the real gun is still to come.
#pragma once

#include "WeaponContinuous.h"

class WeaponPlasma : public WeaponContinuous {
    QEL_DECLARE_CLASS()
public:
    WeaponPlasma();
    void local_fire(Vector position, float depth, float angle) override;
};
