// BulletFork: the fork gun's bullet. Flies straight at a constant speed from its launch point; on
// the server it hits the enemy circle that its way since the last frame, widened by 8, meets first,
// and leaves play on a hit or once out of view. The fork lies in the gun's angles, not here.
#pragma once

#include "Bullet.h"

class BulletFork : public Bullet {
    QEL_DECLARE_CLASS()
public:
    static constexpr float HITRADIUS = 8.0f;

    BulletFork();

    void tick(double total, double dt) override;
    virtual void local_launch(PlayerInfo* owner, Vector position, float depth, float angle);

    void launch(PlayerInfo* owner, Vector position, float depth, float angle);
    void local_launchCall(PlayerInfo* owner, Vector position, float angle) {
        local_launch(owner, Vector(position.x, position.y, 0.0f), position.z, angle);
    }

    float speed = 512.0f;
};
