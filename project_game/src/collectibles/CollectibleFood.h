// CollectibleFood: a spinning food item of one of ten types that bursts out of a destroyed enemy
// and bounces. It gives points and fills the collector's missile progress (every 50 units of food
// make a missile); the largest type also gives the "Super size me!" bonus.
#pragma once

#include <cstdint>

#include "Collectible.h"

class CollectibleFood : public Collectible {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMTYPES = 10;
    struct TypeInfo {
        int32_t amount;
        int32_t points;
    };
    static const TypeInfo kTypes[NUMTYPES];

    CollectibleFood();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onCollected(CollisionCircle* collector) override;
    virtual void local_spawnAt(int32_t type, Vector where);

    // The spawn call (flags 3); the depth stays on the sender.
    void spawnAt(int32_t type, Vector where, float depth);
    void local_setMotion(Vector where, Vector speed) { applyMotion(where, speed); }

    int32_t foodAmount = 0;
    int32_t foodType = NUMTYPES;
    float spinSpeed = 0.0f;   // radians a second; each peer draws its own
    float spinAngle = 0.0f;

protected:
    void sendMotion(Vector where, Vector speed) override;
};
