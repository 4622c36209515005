// BulletFluGlop: the flu-gun satellite's blob. Flies straight with a pulsing sprite, hits the enemy
// circle that its way since the last frame, widened by 20, meets first and bursts into a small
// shockwave (only for a player's glop) with a green ring and a splash on clients. Leaves enemy
// shots alone.
#pragma once

#include "Bullet.h"

class Texture;

class BulletFluGlop : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletFluGlop();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    virtual void local_launch(PlayerInfo* owner, Vector position, float depth, float angle, float speed);

    // The remote call (flags 3).
    void launch(PlayerInfo* owner, Vector position, float depth, float angle, float speed);
    void local_launchCall(PlayerInfo* owner, Vector position, float angle, float newSpeed) {
        local_launch(owner, Vector(position.x, position.y, 0.0f), position.z, angle, newSpeed);
    }
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), position.z);
    }
    // The frame of the forth-and-back animation at the phase, of n frames.
    static int32_t frameAt(float phase, int32_t n);

    Texture* texture = nullptr;
    float speed = 0.0f;
    float phase = 0.0f;
};
