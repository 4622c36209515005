// Bomb: a floating mine with a burning fuse. Almost any hit sets it off; when its killer belongs
// to a player it leaves that player's shockwave, which can set off the bombs around it in turn.
// The glints, the ring and the bang are the clients' own.
#pragma once

#include "Enemy.h"

class Bomb : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HITPOINTS = 10;
    static constexpr float CIRCLE_RADIUS = 20.0f;
    // The blast: damage from start to end as it grows, over one second, harming enemies only.
    static constexpr int32_t BLAST_START_DAMAGE = 2000;
    static constexpr int32_t BLAST_END_DAMAGE = 200;
    static constexpr int32_t BLAST_DAMAGE_KIND = 0x20;
    static constexpr double BLAST_RATE = 1.0;

    Bomb();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onDeath(GameObject* killer) override;
    virtual void local_construct(float newBlastRadius);
    using Enemy::local_construct;

    // The remote call (flags 3).
    void construct(float newBlastRadius);
    void local_constructCall(float newBlastRadius) { local_construct(newBlastRadius); }

    double glintTimer = 0.0;      // clients only
    double glintInterval = 0.05;
    float blastRadius = 0.0f;
};
