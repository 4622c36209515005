// WeaponNeutron: weapon type 1, a slow, heavy gun. Each shot launches one to five neutron bullets
// flying parallel along the aim from mounts around the ship; count, mounts and the three bullet
// kinds follow a fixed table by level. Rate and heat never change. Every shot kicks the ship hard
// and plays the gun's sound higher with the level.
#pragma once

#include <cstdint>
#include <vector>

#include "Weapon.h"

class WeaponNeutron : public Weapon {
    QEL_DECLARE_CLASS()
public:
    // One bullet of a shot: kind 0, 1 or 2 (plain, A, B) and its mount (forward, side).
    struct Shot {
        int32_t kind;
        float forward;
        float side;
    };

    WeaponNeutron();
    void local_fire(Vector position, float depth, float angle) override;

    // The bullets of a shot at the level, in creation order.
    static std::vector<Shot> pattern(int32_t level);
};
