// WeaponNeutron: weapon type 1, the neutron gun. For now the least gun under its real name: it has the type's
// timing and cost, and until the real gun is built each shot is the ion gun's fan at the level.
#pragma once

#include "Weapon.h"

class WeaponNeutron : public Weapon {
    QEL_DECLARE_CLASS()
public:
    WeaponNeutron();
    void local_fire(Vector position, float depth, float angle) override;
};
