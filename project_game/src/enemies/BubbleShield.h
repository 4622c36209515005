// BubbleShield: a soap bubble around another enemy. While up it takes every shot for its content
// at no damage (it only wobbles); it blinks down and up on set times, sleeps and wakes with its
// content, and pops for good once the content (or a linked enemy) is gone.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "InterpolatedValue.h"
#include "ObjectLinkOf.h"

class BubbleShield : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t STATE_UP = 0;
    static constexpr int32_t STATE_DOWN = 1;

    BubbleShield();
    ~BubbleShield() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onStateChange() override;
    void local_onZeroDamageTaken(GameObject* source, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    virtual void local_construct(Enemy* protectedEnemy, Enemy* linked, float radius, float delay, float upTime,
                                 float downTime);
    using Enemy::local_construct;

    // The remote calls (flags 3).
    void construct(Enemy* protectedEnemy, Enemy* linked, float radius, float delay, float upTime, float downTime);
    void sendDeath(GameObject* killer);
    void local_constructCall(Enemy* protectedEnemy, Enemy* linked, float radius, float delay, float upTime,
                             float downTime) {
        local_construct(protectedEnemy, linked, radius, delay, upTime, downTime);
    }
    void local_onDeathCall(GameObject* killer) { local_onDeath(killer); }

    ObjectLinkOf<Enemy> protectedObject{this};
    ObjectLinkOf<Enemy> linkedObject{this};
    bool hasLinkedObject = false;
    InterpolatedValue wobble{1, true, false, 1.0f};
    double shieldUpTime = 0.0;
    double shieldDownTime = 0.0;
    float baseScale = 0.0f;
    int32_t pops = 0;   // pop sounds this peer played
};
