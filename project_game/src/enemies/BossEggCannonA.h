// BossEggCannonA: the egg cannon's visit before the mother hen: it slides in from the right, stays
// 3 s, slides out and removes itself, 11 s in all; it has no hit points, so shots do nothing to it.
// Stand-in: only its body and its route; the shared cannon body (hit circles, backdrop, hit reaction,
// explosion) is still to come.
#pragma once

#include "Enemy.h"

class BossEggCannonA : public Enemy {
    QEL_DECLARE_CLASS()
public:
    BossEggCannonA();

    void tick(double total, double dt) override;
    void local_construct() override;

    // The construct call (flags 3).
    void construct();
};
