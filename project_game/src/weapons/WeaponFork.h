// WeaponFork: weapon type 6, the fork gun. For now the least gun under its real name: it has the type's
// timing and cost, and until the real gun is built each shot is the ion gun's fan at the level.
#pragma once

#include "Weapon.h"

class WeaponFork : public Weapon {
    QEL_DECLARE_CLASS()
public:
    WeaponFork();
    void local_fire(Vector position, float depth, float angle) override;
};
