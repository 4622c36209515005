// BossEggCannonA: the egg cannon passing by: it slides in from the right, stays 3 s, slides out and
// is gone. No hit points, so it takes no damage and never attacks or dies.
#pragma once

#include "BossEggCannon.h"

class BossEggCannonA : public BossEggCannon {
    QEL_DECLARE_CLASS()
public:
    static constexpr double STAYSECONDS = 3.0;

    void local_construct() override;

    // Its own construct call (flags 3).
    void construct();
};
