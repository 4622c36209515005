// BossInfiniChickB: the infini-chick that a dying super chick of the multiplying brood becomes. It
// waits while the splitting group's motions carry it off, then loops for ever: three sprays of four
// bolts half a second apart, a second's rest and a move to a random point.
#pragma once

#include <cstdint>

#include "BossInfiniChick.h"

class BossInfiniChickB : public BossInfiniChick {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t { STATE_START = 0, STATE_WANDER = 1, STATE_BURST = 2, NUMSTATES = 3 };
    static constexpr int32_t BURSTS = 3;
    static constexpr int32_t BOLTS_PER_BURST = 4;
    static constexpr int32_t POINTS = 100000;

    BossInfiniChickB();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The calls (flags 3); the state call is never sent (state changes travel as GameObject's).
    void sendAttack(int32_t kind, Vector where);
    void sendStateChange();

    static bool acceptsState(int32_t value);

    int32_t repeatCount = 0;
};
