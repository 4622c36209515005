// BossInfiniChickB: the infini-chick that a dying super chick of the multiplicity boss becomes.
// Stand-in: the infini-chick base as it stands, with no attacks of its own yet.
#pragma once

#include "BossInfiniChick.h"

class BossInfiniChickB : public BossInfiniChick {
    QEL_DECLARE_CLASS()
public:
    BossInfiniChickB();
};
