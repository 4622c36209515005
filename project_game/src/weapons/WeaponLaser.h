// WeaponLaser: weapon type 2, the laser gun. For now the least gun under its real name: it has the type's
// timing and cost, and each shot only logs that the real gun is still to come.
#pragma once

#include "Weapon.h"

class WeaponLaser : public Weapon {
    QEL_DECLARE_CLASS()
public:
    WeaponLaser();
    void local_fire(Vector position, float depth, float angle) override;
};
