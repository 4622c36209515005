// WeaponGatling: weapon type 3, the Gatling gun. For now the least gun under its real name: it has the type's
// timing and cost, and each shot only logs that the real gun is still to come.
#pragma once

#include "Weapon.h"

class WeaponGatling : public Weapon {
    QEL_DECLARE_CLASS()
public:
    WeaponGatling();
    void local_fire(Vector position, float depth, float angle) override;
};
