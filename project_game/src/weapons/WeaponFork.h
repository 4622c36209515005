// WeaponFork: weapon type 6, a fan of straight bullets whose side streams fork away from the aim:
// one bullet at level 0, a pair at 1, three streams from 2 and five from 5, heavier bullets from
// level 4 on. Over every four shots the side streams open and close (parallel, half, full, half),
// driven by a replicated shot counter. Every shot kicks the ship and plays the gun's sound.
#pragma once

#include <cstdint>
#include <vector>

#include "Weapon.h"

class WeaponFork : public Weapon {
    QEL_DECLARE_CLASS()
public:
    // One bullet of a shot: heavy or not, its offset (along, across) and its turn from the aim.
    struct Shot {
        bool bHeavy;
        float along;
        float across;
        float turn;
    };
    // The fan's unit turn, pi / 64 as the gun stores it.
    static constexpr float TURN = 0.049087387f;

    WeaponFork();
    void netSerializeChildren(Packet* packet) override;
    void local_fire(Vector position, float depth, float angle) override;

    // The bullets of a shot at the level for the shot counter, in creation order.
    static std::vector<Shot> pattern(int32_t level, int32_t shotCount);

    int32_t shotCount = 0;
};
