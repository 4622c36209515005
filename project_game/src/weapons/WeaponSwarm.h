// WeaponSwarm: weapon type 8, the swarm launcher. For now the least gun under its real name: its timing and cost
// follow the power level, and each shot only logs that the real gun is still to come.
#pragma once

#include "Weapon.h"

class WeaponSwarm : public Weapon {
    QEL_DECLARE_CLASS()
public:
    WeaponSwarm();
    void local_fire(Vector position, float depth, float angle) override;
    void local_setPowerLevel(int32_t level) override;
};
