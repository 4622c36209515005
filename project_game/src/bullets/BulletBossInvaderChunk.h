// BulletBossInvaderChunk: a destroyed piece of the invader boss falling as a projectile. Shows the
// piece's own frame, turns one radian a second, destroys the first ship circle it touches and, on
// clients with the richer effects, sheds small squares behind it.
#pragma once

#include <cstdint>

#include "Bullet.h"

class BulletBossInvaderChunk : public Bullet {
    QEL_DECLARE_CLASS()
public:
    static constexpr float HIT_RADIUS = 18.0f;

    BulletBossInvaderChunk();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    virtual void local_launch(int32_t newFrame, Vector xy, float depth, float angle, float newSpeed);

    // The frame as a skin index of a texture with `skins` skins: clamped into it, -1 when empty.
    static int32_t clampFrame(int32_t wanted, int32_t skins);

    void launch(int32_t newFrame, Vector xy, float depth, float angle, float newSpeed);
    void local_launchCall(int32_t newFrame, Vector xy, float angle, float newSpeed) {
        local_launch(newFrame, xy, xy.z, angle, newSpeed);
    }

    double trailTimer = 0.0;
    double trailInterval = 0.1;
    int32_t frame = 0;
    float speed = 0.0f;
    int32_t trailBursts = 0;   // bursts this peer made
};
