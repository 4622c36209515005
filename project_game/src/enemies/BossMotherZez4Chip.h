// BossMotherZez4Chip: one piece of the mother hen's shell: a small enemy that keeps its place around
// the egg's frame, greys as it is worn down and flies off as a tumbling shard when broken. It adds
// nothing to the game statistics but holds its wave open while it lives.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "ColorMatrix.h"

class Texture;

class BossMotherZez4Chip : public Enemy {
    QEL_DECLARE_CLASS()
public:
    BossMotherZez4Chip();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    virtual void local_construct(int32_t index, int32_t newHitPoints);
    using Enemy::local_construct;

    // The hit circle's radius of piece `index` of a texture with `skins` pieces (10 without any).
    static float radiusFor(int32_t index, int32_t skins);
    // The colour between `whole` and `spent` by the share of the full hit points lost (whole when
    // the full hit points are 0).
    static UColor wornTint(int32_t hp, int32_t full, UColor whole, UColor spent);

    // The construct call (flags 3): sent before the network construct, so the index arrives first.
    void construct(int32_t index, int32_t newHitPoints);
    void local_constructCall(int32_t index, int32_t newHitPoints) { local_construct(index, newHitPoints); }

    Texture* chipTexture = nullptr;
    int32_t chipIndex = 0;
    int32_t fullHitPoints = 0;
};
