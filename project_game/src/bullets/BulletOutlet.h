// BulletOutlet: the base of the beam outlets: a bullet that never flies. A beam gun makes its
// outlets as its children, each at a mount offset in the ship's frame (held in its position) and
// turned by an angle offset from the ship's aim; its hits never remove it and its making never
// counts as a shot.
#pragma once

#include "Bullet.h"

class PlayerObject;

class BulletOutlet : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletOutlet();

    // The ship of the owning player, or null.
    PlayerObject* ship() const;
    // The mount offset in the world, on the ship as it is now; the ship's place when there is none.
    Vector muzzle() const;
    // The beam's direction: the ship's aim plus the angle offset.
    float aim() const;
    // Direction angle and vector follow the ship's aim (every tick, on every peer).
    void followShip();

    float angleOffset = 0.0f;
};
