// WeaponIon: weapon type 0, a fan of ion bullets whose count, spread and strong bullets grow with
// the power level; every shot kicks the ship back and plays the weapon sound higher with the level.
#pragma once

#include <cstdint>
#include <vector>

#include "Weapon.h"

class WeaponIon : public Weapon {
    QEL_DECLARE_CLASS()
public:
    // One bullet of a shot: its offset (along, across) in the aim frame, its angle offset and
    // whether it is the strong kind.
    struct Shot {
        float along;
        float across;
        float angle;
        bool bStrong;
    };

    WeaponIon();
    void local_fire(Vector position, float depth, float angle) override;
    // The bullets of a shot at the power level, in creation order.
    static std::vector<Shot> pattern(int32_t level);
    // Makes the bullets of a shot at the power level, owned by the player, into the shot layer.
    static void launchFan(PlayerInfo* owner, int32_t level, Vector where, float depth, float angle);
};
