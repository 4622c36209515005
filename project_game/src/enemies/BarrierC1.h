// BarrierC1: a barrier block (4000 hit points before the planet bonus); its look, its circles and
// its own construct call.
#pragma once

#include "Barrier.h"

class BarrierC1 : public Barrier {
    QEL_DECLARE_CLASS()
public:
    BarrierC1();
    using Barrier::local_construct;
    void local_construct(Enemy* anchorEnemy, float hitPointFactor, float scale, float arc, float offset) override;
    // The construct call (server and clients).
    void construct(Enemy* anchorEnemy, float hitPointFactor, float scale, float arc, float offset);
};
