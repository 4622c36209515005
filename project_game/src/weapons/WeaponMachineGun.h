// WeaponMachineGun: weapon type 7, the gun every player starts with. Each shot launches one to
// five parallel machine-gun streaks from mount points that depend on the power level; the side
// mounts move in and out on alternate shots, and the bullets grow heavier with the level. The
// rate of fire rises and the heat per shot falls up to level 10.
#pragma once

#include <cstdint>
#include <vector>

#include "Weapon.h"

class WeaponMachineGun : public Weapon {
    QEL_DECLARE_CLASS()
public:
    // One bullet of a shot: kind 0, 1 or 2 (A, B, C) and its mount (forward, side).
    struct Shot {
        int32_t kind;
        float forward;
        float side;
    };
    static constexpr float BULLETSPEED = 3000.0f;

    WeaponMachineGun();
    void netSerializeChildren(Packet* packet) override;
    void local_fire(Vector position, float depth, float angle) override;
    void local_setPowerLevel(int32_t level) override;

    // The bullets of a shot at the level, for the shot counter's parity, in creation order.
    static std::vector<Shot> pattern(int32_t level, int32_t shotCounter);

    int32_t shotCounter = 0;
};
