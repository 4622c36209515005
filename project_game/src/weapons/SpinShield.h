// SpinShield: an arc of energy that circles its ship, with the pan's rules: its circle stands
// among the players' circles and takes enemy shots; touching an enemy ends it. Registered and
// complete, though nothing in the game makes one yet.
#pragma once

#include "ShipAttachment.h"

class QuadStrip;

class SpinShield : public ShipAttachment {
    QEL_DECLARE_CLASS()
public:
    SpinShield();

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

    float orbitRadius = 0.0f;
    float angularSpeed = 0.0f;
    float angleOffset = 0.0f;
    float angle = 0.0f;
    QuadStrip* strip = nullptr;   // the skin, owned through bOwnsSkin
    bool bCirclesRegistered = false;

private:
    void bendToOrbit();
};
