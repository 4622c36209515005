// CollectibleCoin: the score pick-up that bursts out of a destroyed enemy, falls, bounces off the
// walls and the floor and vanishes once its bounce is spent. Kinds 0, 1, 2 are worth 100, 1000
// and 10000 points.
#pragma once

#include <cstdint>

#include "Collectible.h"

class CollectibleCoin : public Collectible {
    QEL_DECLARE_CLASS()
public:
    static constexpr uint32_t kTint = 0xff56d1fau;

    CollectibleCoin();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onCollected(CollisionCircle* collector) override;
    virtual void local_spawnAt(int32_t kind, Vector where);

    // The spawn call (flags 3); the depth stays on the sender.
    void spawnAt(int32_t kind, Vector where, float depth);
    void local_setMotion(Vector where, Vector speed) { applyMotion(where, speed); }

    int32_t coinKind = 3;

protected:
    void sendMotion(Vector where, Vector speed) override;
};
