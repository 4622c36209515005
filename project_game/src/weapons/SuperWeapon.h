// SuperWeapon: the ship's second trigger: each new press of the missile button while the ship
// flies spends one of the player's missiles and fires a payload from the ship. The ship owns,
// ticks and draws it; it is in no layer and draws nothing itself.
#pragma once

#include "GameObject.h"

class SuperWeapon : public GameObject {
    QEL_DECLARE_CLASS()
public:
    void tick(double total, double dt) override;

    virtual void attach(PlayerInfo* owner);
    virtual void local_fire(Vector where, float depth, float angle);

    // The remote call (flags 3) that runs local_fire on every peer.
    void fire(Vector where, float angle);
    void local_fireCall(Vector where, float angle) { local_fire(where, where.z, angle); }
};
