// BossMotherZez4A: the mother hen's egg: a frame with no look of its own that flies in from the right,
// settles at a random point and rests there, carrying the yolk and the 102-piece shell around it.
#pragma once

#include "BossMotherZez4.h"

class BossMotherZez4A : public BossMotherZez4 {
    QEL_DECLARE_CLASS()
public:
    BossMotherZez4A();

    void local_construct() override;
};
