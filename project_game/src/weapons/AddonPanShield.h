// AddonPanShield: a frying pan that circles its ship. Its collision circle stands among the
// players' circles, so enemy shots that reach it are used up on it; touching an enemy destroys
// the pan. Registered and complete, though nothing in the game makes one yet.
#pragma once

#include "ShipAttachment.h"

class Texture;

class AddonPanShield : public ShipAttachment {
    QEL_DECLARE_CLASS()
public:
    AddonPanShield();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onCrash(CollisionCircle* own, CollisionCircle* other) override;
    virtual void local_construct(PlayerInfo* owner, float orbitRadius, float angularSpeed, float angleOffset);

    void construct(PlayerInfo* owner, float orbitRadius, float angularSpeed, float angleOffset);
    // The server's angle to the clients (clients only; the server keeps it as they read it).
    void syncAngle();
    void local_constructCall(PlayerInfo* owner, float r, float speed, float offset) {
        local_construct(owner, r, speed, offset);
    }
    void local_syncAngle(float newAngle) { angle = newAngle; }
    void local_onCrashCall(CollisionCircle* own, CollisionCircle* other) { local_onCrash(own, other); }

    // The angle after dt at the speed, kept in [0, 2 pi).
    static float advanceAngle(float angle, float angularSpeed, double dt);

    Texture* texture = nullptr;
    float phase = 0.0f;
    float orbitRadius = 0.0f;
    float angularSpeed = 0.0f;
    float angleOffset = 0.0f;
    float angle = 0.0f;
    int32_t frame = 0;
    bool bCirclesRegistered = false;
};
