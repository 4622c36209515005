// BossChickA: the boss chick that lays eggs, made two at a time by the splitting group with the
// group's running copy index, whose remainder by 4 picks its tint.
// Stand-in: its construct with the copy index and the index itself; rig and attacks come later.
#pragma once

#include <cstdint>

#include "BossChick.h"

class BossChickA : public BossChick {
    QEL_DECLARE_CLASS()
public:
    BossChickA();

    void netSerializeChildren(Packet* packet) override;
    virtual void local_construct(int32_t index);
    using BossChick::local_construct;

    void construct(int32_t index);
    void local_constructCall(int32_t index) { local_construct(index); }

    int32_t colourIndex = -1;
};
