// BarrierAppleCore: the shield block of the apple-core boss, 3000 hit points with no weakness, that
// fires a bolt straight to the left now and then, whatever way its ring has turned it.
#pragma once

#include "Barrier.h"

class BarrierAppleCore : public Barrier {
    QEL_DECLARE_CLASS()
public:
    BarrierAppleCore();
    using Barrier::local_construct;
    void local_construct(Enemy* anchorEnemy, float hitPointFactor, float scale, float arc, float offset) override;
    void local_attack(int32_t kind, Vector where, float depth) override;
    // The calls (server and clients); the attack is sent through Enemy's attack timer.
    void construct(Enemy* anchorEnemy, float hitPointFactor, float scale, float arc, float offset);
    void sendAttack(int32_t kind, Vector where);
};
