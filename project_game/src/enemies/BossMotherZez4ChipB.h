// BossMotherZez4ChipB: a piece of the egg white's shell: the same piece, worth a single point.
#pragma once

#include "BossMotherZez4Chip.h"

class BossMotherZez4ChipB : public BossMotherZez4Chip {
    QEL_DECLARE_CLASS()
public:
    BossMotherZez4ChipB();
};
