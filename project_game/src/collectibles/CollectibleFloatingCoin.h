// CollectibleFloatingCoin: the coin that eggshells, feathers and falling chunks release. It drifts
// in a straight line, spinning, for at most a minute, and goes once it has left the playfield on a
// side it is moving away from. Kinds 1, 2, 3 are worth 100, 1000 and 10000 points.
#pragma once

#include <cstdint>

#include "Collectible.h"

class CollectibleFloatingCoin : public Collectible {
    QEL_DECLARE_CLASS()
public:
    static constexpr double kLife = 60.0;

    CollectibleFloatingCoin();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onCollected(CollisionCircle* collector) override;
    virtual void local_spawnAt(int32_t kind, Vector where, Vector speed);

    // The spawn call (flags 3); depth and depth speed stay on the sender.
    void spawnAt(int32_t kind, Vector where, float depth, Vector speed, float depthSpeed);

    int32_t coinKind = 4;
    double lifeLeft = kLife;
};
