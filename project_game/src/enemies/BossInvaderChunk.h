// BossInvaderChunk: one square chunk of the seventh planet's giant invader. The chunks hang in one
// marching group, each knowing the chunks just beneath it (below-left, below, below-right). While
// any of those lives the chunk is armour: it takes no damage and never fires. Once they are all
// gone it is exposed: tinted pink, hurt by shots and dropping invader bullets. A dead chunk falls
// away as a projectile of its own look; the group's last chunk leaves a satellite.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "ObjectLinkOf.h"

class BossInvaderChunk : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t KINDS = 7;
    static constexpr int32_t HIT_POINTS = 2500;
    static constexpr int32_t POINTS = 2500;
    static constexpr float GRID = 9.0f;
    static constexpr uint32_t EXPOSED_TINT = 0xffffd0ffu;

    BossInvaderChunk();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;
    virtual void local_construct(int32_t newKind);
    using Enemy::local_construct;
    void local_setChunksBelow(BossInvaderChunk* below, BossInvaderChunk* belowLeft, BossInvaderChunk* belowRight);

    // The calls (flags 3); death and attack travel through Enemy's senders.
    void construct(int32_t newKind);
    void setChunksBelow(BossInvaderChunk* below, BossInvaderChunk* belowLeft, BossInvaderChunk* belowRight);
    void sendDeath(GameObject* killer);
    void sendAttack(int32_t kind, Vector where);
    void local_constructCall(int32_t newKind) { local_construct(newKind); }

    // Armoured while any chunk beneath lives.
    bool isArmoured() const;
    // Exposed: its circle takes damage.
    bool isExposed() const;
    // A peer's chunk kind within 0..6; any other is refused with a log line.
    static bool acceptsKind(int32_t value);

    ObjectLinkOf<BossInvaderChunk> chunkBelow{this};
    ObjectLinkOf<BossInvaderChunk> chunkBelowLeft{this};
    ObjectLinkOf<BossInvaderChunk> chunkBelowRight{this};
    int32_t kind = 0;

private:
    CollisionCircle* circle() const;
    void dropSatelliteWhenLast();
};
