// BossSuperChickB: the multiplying brood's first generation, the super-chick rig with its own
// script. It drops in from above, then loops for ever: four warning beams for a second, four
// electricity arcs along them that each sweep a quarter turn, and a move to a random point. The
// splitting group that holds it puts two infini-chicks in its place when it dies.
#pragma once

#include <cstdint>

#include "BossSuperChick.h"

class BossSuperChickB : public BossSuperChick {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t { STATE_START = 0, STATE_ENTRY = 1, STATE_WARNING = 2, STATE_ARCS = 3, STATE_MOVE = 4, NUMSTATES = 5 };
    enum Attack : int32_t { ATTACK_WARNING = -1, ATTACK_ARCS = 0 };
    static constexpr int32_t ARCS = 4;
    static constexpr int32_t HIT_POINTS = 125000;
    static constexpr int32_t POINTS = 200000;

    BossSuperChickB();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The calls (flags 3).
    void construct();
    void sendAttack(int32_t kind, Vector where);
    void sendStateChange();

    // The direction of arc i (0..3) about the attack's base angle.
    static float arcDirection(int32_t i, float base);
    static bool acceptsAttack(int32_t kind);
    static bool acceptsState(int32_t value);

    float arcAngle = 0.0f;

private:
    void showWarning(Vector where, float depth);
    void attackFromHere(int32_t kind);
};
