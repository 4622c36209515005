// BossSuperChick: the body of the giant chick boss; splits into two infini-chicks.
// Stand-in: only its construct call and hit points exist yet, so that the splitting group can make
// and kill it; the boss itself (rig, attacks, effects) comes with the bosses.
#pragma once

#include "Enemy.h"

class BossSuperChick : public Enemy {
    QEL_DECLARE_CLASS()
public:
    BossSuperChick();

    void local_construct() override;

    // The construct call (flags 3).
    void construct();

    int32_t baseHitPoints = 0;
};
