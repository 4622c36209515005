// WeaponGatling: weapon type 3, the Gatling gun. For now the least gun under its real name: it has the type's
// timing and cost, and until the real gun is built each shot is the ion gun's fan at the level.
#pragma once

#include "Weapon.h"

class WeaponGatling : public Weapon {
    QEL_DECLARE_CLASS()
public:
    WeaponGatling();
    void local_fire(Vector position, float depth, float angle) override;
};
