// WeaponSwarm: weapon type 8, the swarm launcher. For now the least gun under its real name: its timing and
// cost follow the power level, and until the real gun is built each shot is the ion gun's fan at the level.
#pragma once

#include "Weapon.h"

class WeaponSwarm : public Weapon {
    QEL_DECLARE_CLASS()
public:
    WeaponSwarm();
    void local_fire(Vector position, float depth, float angle) override;
    void local_setPowerLevel(int32_t level) override;
};
