// WeaponLaser: weapon type 2, the laser gun. For now the least gun under its real name: it has the type's
// timing and cost, and until the real gun is built each shot is the ion gun's fan at the level.
#pragma once

#include "Weapon.h"

class WeaponLaser : public Weapon {
    QEL_DECLARE_CLASS()
public:
    WeaponLaser();
    void local_fire(Vector position, float depth, float angle) override;
};
