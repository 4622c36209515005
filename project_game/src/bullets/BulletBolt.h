// BulletBolt: the energy bolt enemies and bosses shoot at the players. Flies straight at a
// constant speed; on the server it hits the first player circle (ship or shield) it touches, with
// the swept test, and leaves play when out of view; on clients it cycles its sprite's frames. The
// variants differ only in frames, tint and size.
#pragma once

#include "Bullet.h"

class Texture;

class BulletBolt : public Bullet {
    QEL_DECLARE_CLASS()
public:
    // The hit radius of a bolt of size 1.
    static constexpr float HIT_RADIUS = 8.0f;

    BulletBolt();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override {}
    virtual void local_launch(Vector where, float depth, float angle, float newSpeed);

    // The launch call (flags 3). Its depth is cleared when it is sent: a sent launch runs at depth 0.
    void launch(Vector where, float depth, float angle, float newSpeed);
    void local_launchCall(Vector where, float angle, float newSpeed) {
        local_launch(Vector(where.x, where.y, 0.0f), where.z, angle, newSpeed);
    }

    // The frame for an animation phase among n frames (n > 0).
    static int32_t frameIndex(float phase, int32_t n);

    Texture* framesTexture = nullptr;
    float animationRate = 1.0f;
    float collisionScale = 1.0f;
    float animationPhase = 0.0f;
    float speed = 0.0f;

protected:
    // The variants' set-up: frames at four cycles a second, or a size (render and hit scale).
    void useFrames(const wchar_t* textureName);
    void setSize(float s);
};
