// BossInfiniChickA: the fourth planet's boss, one of a pair on the infini-chick body. Each drops in
// on its side, runs once round the loop both share, fires one turning volley of double shots, then
// loops for ever: a move to a random point, a second of shaking as a warning, four sprays of bolts.
// The server decides every move, angle and attack; every peer runs the same calls.
#pragma once

#include <cstdint>

#include "BossInfiniChick.h"

class BossInfiniChickA : public BossInfiniChick {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t {
        STATE_TRANSIT = 0,  // passed through to run a state again
        STATE_ENTRY = 1,
        STATE_DOUBLESHOTS = 2,
        STATE_WANDER = 3,
        STATE_CHARGE = 4,
        STATE_BURSTS = 5,
        NUMSTATES = 6
    };
    enum Attack : int32_t { ATTACK_CHARGE = 0, ATTACK_BURST = 1, ATTACK_DOUBLESHOT = 2 };
    static constexpr int32_t LAST_ATTACK = ATTACK_DOUBLESHOT;
    static constexpr int32_t DOUBLE_SHOTS = 12;
    static constexpr int32_t BURSTS = 4;
    static constexpr int32_t BOLTS_PER_BURST = 4;
    static constexpr int32_t POINTS = 40000;

    BossInfiniChickA();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_attack(int32_t kind, Vector where, float depth) override;
    virtual void local_constructSide(int32_t newSide);
    virtual void local_setAttackAngle(float angle);

    // The calls (flags 3).
    void constructSide(int32_t newSide);
    void sendAttack(int32_t kind, Vector where);
    void sendStateChange();
    void setAttackAngle(float angle);

    // The direction of double shot n (0-based) of a boss on the side: eighths of a half turn, then
    // the sixteenths between them; the right-hand boss turns the other way.
    static float doubleShotAngle(int32_t n, int32_t side);
    // Where a boss of the side enters, as a fraction of the playfield's half width.
    static float entryX(int32_t side, float halfWidth);
    // A peer's side, attack kind or state within the boss's range; any other is refused with a log
    // line.
    static bool acceptsSide(int32_t value);
    static bool acceptsAttack(int32_t kind);
    static bool acceptsState(int32_t value);

    int32_t repeatCount = 0;
    float attackAngle = 0.0f;
    int32_t side = -1;

private:
    void buildEntry();
    void attackFromHere(int32_t kind);
    void repeatOr(int32_t again, int32_t times, double gap, int32_t then, double wait);
};
