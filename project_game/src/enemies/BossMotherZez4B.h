// BossMotherZez4B: an egg white with a thin shell and no yolk, a rippling jelly that slides across
// the whole playfield from right to left and removes itself on the far side.
#pragma once

#include "BossMotherZez4.h"

class BossMotherZez4B : public BossMotherZez4 {
    QEL_DECLARE_CLASS()
public:
    BossMotherZez4B();

    void tick(double total, double dt) override;
    void local_construct() override;

    // The construct call (flags 3).
    void construct();
};
