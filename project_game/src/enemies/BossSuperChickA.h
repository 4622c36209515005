// BossSuperChickA: the first planet's boss, the super-chick rig with an attack script. It drops in
// from above, then loops for ever: a move to a random point, and from there a downward beam after
// a one-second warning, a quick string of seven eggs, or (when it ended in the lower half) a
// charge and three volleys of four bolts. The server decides every move and attack; every peer
// runs the same calls, so the same bullets exist everywhere.
#pragma once

#include <cstdint>

#include "BossSuperChick.h"

class BossSuperChickA : public BossSuperChick {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t {
        STATE_TRANSIT = 0,   // passed through to run a state again
        STATE_ENTRY = 1,
        STATE_MOVE = 2,
        STATE_WARNING = 3,
        STATE_BEAM = 4,
        STATE_CHARGE = 5,
        STATE_VOLLEY = 6,
        STATE_EGGS = 7,
        NUMSTATES = 8
    };
    enum Attack : int32_t { ATTACK_WARNING = 0, ATTACK_BEAM = 1, ATTACK_CHARGE = 2, ATTACK_VOLLEY = 3, ATTACK_EGG = 4 };
    static constexpr int32_t LAST_ATTACK = ATTACK_EGG;
    static constexpr int32_t VOLLEYS = 3;
    static constexpr int32_t BOLTS_PER_VOLLEY = 4;
    static constexpr int32_t EGGS = 7;
    static constexpr int32_t HIT_POINTS = 60000;
    static constexpr int32_t POINTS = 25000;

    BossSuperChickA();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The calls (flags 3).
    void construct();
    void sendAttack(int32_t kind, Vector where);

    // Where a finished random move leads: the charge at or below the middle, else the beam's
    // warning when the roll modulo 3 is 0 and the egg rain otherwise.
    static int32_t stateAfterMove(float y, uint32_t roll);
    // A peer's attack kind or state within the boss's range; any other is refused with a log line.
    static bool acceptsAttack(int32_t kind);
    static bool acceptsState(int32_t value);

    int32_t repeatCount = 0;

private:
    // The server's next state once the navigator has nothing left to do (or -1: none).
    int32_t nextStateWhenIdle() const;
    // A repeating state fires again after the delay until it has fired `times`; then the boss moves on.
    void repeatOrMoveOn(int32_t again, int32_t times, double gap);
    void showWarning(Vector where, float depth);
    // The server sends the attack from where the boss is now.
    void attackFromHere(int32_t kind);
};
