// BossInfiniChick: the body of the infini-chick boss; splits into two boss chicks.
// Stand-in: only its construct call and hit points exist yet, so that the splitting group can make
// and kill it; the boss itself (rig, attacks, effects) comes with the bosses.
#pragma once

#include "Enemy.h"

class BossInfiniChick : public Enemy {
    QEL_DECLARE_CLASS()
public:
    BossInfiniChick();

    void local_construct() override;

    // The construct call (flags 3).
    void construct();

    int32_t baseHitPoints = 70000;
};
