// BulletInvader: the shot of an invader and of the invader boss's pieces. Flies smoothly along its
// exact position but is shown, and tested against the ships, on a grid of 10 units, so it falls
// in visible steps like its firer.
#pragma once

#include <cstdint>

#include "Bullet.h"

class BulletInvader : public Bullet {
    QEL_DECLARE_CLASS()
public:
    static constexpr float HIT_RADIUS = 10.0f;
    static constexpr float CELL = 10.0f;

    BulletInvader();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_launch(Vector xy, float depth, float angle, float newSpeed);

    void launch(Vector xy, float depth, float angle, float newSpeed);
    void local_launchCall(Vector xy, float angle, float newSpeed) { local_launch(xy, xy.z, angle, newSpeed); }

    Vector exactPosition;
    float speed = 0.0f;
};
