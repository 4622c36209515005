// BulletThickLaser: the egg-cannon boss's wide red streak; it hits the players' circles along a
// band and always flashes where it hits.
#pragma once

#include "BulletFast.h"

class BulletThickLaser : public BulletFast {
    QEL_DECLARE_CLASS()
public:
    BulletThickLaser();
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), 0.0f);
    }
};
