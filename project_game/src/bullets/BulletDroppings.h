// BulletDroppings: what a chick drops on the ships below it. Falls straight at a constant speed,
// destroys the first ship circle it touches and goes when it leaves the view; clients play its
// frames once a second from a start of their own.
#pragma once

#include <cstdint>

#include "Bullet.h"

class Texture;

class BulletDroppings : public Bullet {
    QEL_DECLARE_CLASS()
public:
    static constexpr float HIT_RADIUS = 8.0f;

    BulletDroppings();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_launch(Vector xy, float depth, float angle, float newSpeed);

    // The frame of an animation with `frames` skins at phase [0, 1); -1 when there is none.
    static int32_t frameAt(float phase, int32_t frames);

    void launch(Vector xy, float depth, float angle, float newSpeed);
    void local_launchCall(Vector xy, float angle, float newSpeed) { local_launch(xy, xy.z, angle, newSpeed); }

    Texture* frames = nullptr;
    float speed = 0.0f;
    float phase = 0.0f;
};
