// BulletLaunchChick: a chick flung across the screen, tumbling, crying out as it is thrown and shedding small yellow feathers.
// Bosses throw it as cargo; it destroys the first ship it touches.
#pragma once

#include "BulletThrown.h"

class BulletLaunchChick : public BulletThrown {
    QEL_DECLARE_CLASS()
public:
    BulletLaunchChick();

    const Traits& traits() const override;

    // The launch call (flags 3); a sent launch runs at depth 0.
    void launch(Vector where, float depth, float angle, float newSpeed);
    virtual void local_launch(Vector where, float depth, float angle, float newSpeed);
    void local_launchCall(Vector where, float angle, float newSpeed) {
        local_launch(Vector(where.x, where.y, 0.0f), where.z, angle, newSpeed);
    }
};
