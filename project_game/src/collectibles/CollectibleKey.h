// CollectibleKey: a key in a rippling golden corona that bursts out of an enemy marked with the
// key glow and bounces. It is worth 11111 points and adds one to the collecting player's own
// profile count of keys (the unlockables are bought with them).
#pragma once

#include <cstdint>

#include "Collectible.h"

class Corona;

class CollectibleKey : public Collectible {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kPoints = 11111;

    CollectibleKey();
    ~CollectibleKey() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void local_onCollected(CollisionCircle* collector) override;
    virtual void local_spawnAt(Vector where);

    // The spawn call (flags 3); the depth stays on the sender.
    void spawnAt(Vector where, float depth);
    void local_setMotion(Vector where, Vector speed) { applyMotion(where, speed); }

    Corona* keyCorona = nullptr;   // owned; drawn behind the key, not a child

protected:
    void sendMotion(Vector where, Vector speed) override;
};
