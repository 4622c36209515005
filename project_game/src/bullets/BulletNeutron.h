// BulletNeutron: the neutron gun's bullet. Flies straight at its kind's speed; on the server it hits
// the enemy circle that its way since the last frame, widened by its hit radius, meets first, and
// leaves play on a hit or once out of view. Clients vent a small green puff where it hits.
#pragma once

#include "Bullet.h"

class BulletNeutron : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletNeutron();

    void tick(double total, double dt) override;
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    virtual void local_launch(PlayerInfo* owner, Vector position, float depth, float angle);

    void launch(PlayerInfo* owner, Vector position, float depth, float angle);
    void local_launchCall(PlayerInfo* owner, Vector position, float angle) {
        local_launch(owner, Vector(position.x, position.y, 0.0f), position.z, angle);
    }
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), 0.0f);
    }

    float hitRadius = 3.0f;
    float speed = 512.0f;
};
