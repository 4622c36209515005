// Shockwave: an invisible blast that grows from a point to its full radius and hits each enemy
// circle its edge reaches once, with a damage that moves from the start to the end value as it
// grows. Its maker shows the explosion. The server picks the circles at construction (those on
// screen then) and decides the hits; every peer applies them.
#pragma once

#include <cstdint>

#include "GameObject.h"

class CollisionCircle;
class PlayerInfo;

class Shockwave : public GameObject {
    QEL_DECLARE_CLASS()
public:
    Shockwave();
    ~Shockwave() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_construct(PlayerInfo* owner, int32_t startDamage, int32_t endDamage, int32_t damageKind,
                                 Vector position, float z, float maxRadius, double rate);

    // Server: makes one in the controller's shot layer with the whole creation sequence. The
    // function and file name the maker in the registration checks.
    static Shockwave* create(PlayerInfo* owner, int32_t startDamage, int32_t endDamage, int32_t damageKind,
                             Vector position, float z, float maxRadius, double rate, const char* function,
                             const char* file);

    // The remote calls (flags 3).
    void construct(PlayerInfo* owner, int32_t startDamage, int32_t endDamage, int32_t damageKind, Vector position,
                   float z, float maxRadius, double rate);
    void hitCircle(CollisionCircle* circle, int32_t damage, Vector centre);

    void local_hitCircle(CollisionCircle* circle, int32_t damage, Vector centre);
    void local_constructCall(PlayerInfo* owner, Vector position, float newMaxRadius, int32_t newStartDamage,
                             int32_t newEndDamage, int32_t newDamageKind, double newRate) {
        local_construct(owner, newStartDamage, newEndDamage, newDamageKind, Vector(position.x, position.y, 0.0f),
                        position.z, newMaxRadius, newRate);
    }
    void local_hitCall(CollisionCircle* circle, int32_t newDamage, Vector centre) {
        local_hitCircle(circle, newDamage, centre);
    }

    // The circles still to reach (references, not children of the wave: never ticked).
    QelBase targets;
    int32_t damageKind = 0;
    float maxRadius = 0.0f;
    int32_t startDamage = 0;
    int32_t endDamage = 0;
    double rate = 0.0;
    float progress = 0.0f;
};
