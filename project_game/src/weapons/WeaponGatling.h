// WeaponGatling: weapon type 3, a rapid-fire gun of parallel streams of fast bullets: one to four
// streams over levels 0 to 3, then heavier bullets stream by stream up to level 10. Alternate
// shots narrow and widen the spacing, so the streams chatter; the shot counter that drives it is
// replicated. Every shot kicks the ship a little; clients hear it and see a muzzle flash.
#pragma once

#include <cstdint>
#include <vector>

#include "Weapon.h"

class WeaponGatling : public Weapon {
    QEL_DECLARE_CLASS()
public:
    // One bullet of a shot: kind 0, 1 or 2 (plain, A, B) and its offset (along, across).
    struct Shot {
        int32_t kind;
        float along;
        float across;
    };
    static constexpr float BULLETSPEED = 1000.0f;

    WeaponGatling();
    void netSerializeChildren(Packet* packet) override;
    void local_fire(Vector position, float depth, float angle) override;

    // The bullets of a shot at the level for the shot counter, in creation order.
    static std::vector<Shot> pattern(int32_t level, int32_t shotCount);

    int32_t shotCount = 0;
};
