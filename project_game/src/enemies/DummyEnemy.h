// DummyEnemy: an invisible enemy that only follows its navigator: a moving anchor or a pacing
// member of a wave. Neither required nor counted, so it never holds a wave open.
#pragma once

#include "Enemy.h"

class DummyEnemy : public Enemy {
    QEL_DECLARE_CLASS()
public:
    DummyEnemy();
    void tick(double total, double dt) override;
};
