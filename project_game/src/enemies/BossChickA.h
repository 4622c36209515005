// BossChickA: the boss chick that lays eggs, made two at a time by the splitting group with the
// group's running copy index, whose remainder by 4 picks the tint of its body overlay (a negative
// index leaves it white). The index is replicated, so a client that joins later sees the same tint.
#pragma once

#include <cstdint>

#include "BossChick.h"

class BossChickA : public BossChick {
    QEL_DECLARE_CLASS()
public:
    BossChickA();

    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_attack(int32_t kind, Vector where, float depth) override;
    virtual void local_construct(int32_t index);
    using BossChick::local_construct;

    // The calls (flags 3); the attack is sent through Enemy's attack timer.
    void construct(int32_t index);
    void sendAttack(int32_t kind, Vector where);
    void local_constructCall(int32_t index) { local_construct(index); }

    // The overlay's tint for a copy index: four colours in turn; white for a negative index.
    static uint32_t tintFor(int32_t index);
    static bool acceptsState(int32_t value);

    int32_t colourIndex = -1;
};
