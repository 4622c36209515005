// CrabSegment: one jointed link of a crab tentacle. It carries its sprite and hit circle, turns
// about its own joint with an eased angle, and hands its drawing transform to the link after it,
// so that the chain bends like an arm. It has no hit points: hits on it do nothing, and it ends
// when its tentacle is deleted. The metal link, the laser tip and the cargo launcher derive from it.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "InterpolatedValue.h"

class CrabSegment : public Enemy {
    QEL_DECLARE_CLASS()
public:
    CrabSegment();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale);
    using Enemy::local_construct;

    // The call (flags 3): the joint's next angle, after a delay, at a turn speed in progress per second.
    void setTargetAngle(float target, float delay, float speed);
    void local_setTargetAngle(float target, float delay, float speed);
    // The target as the joint keeps it: mirrored for a flipped link, within -pi..pi, never wrapped
    // against the current angle.
    static float normalisedTarget(float target, bool bFlip);

    // Wire order of the kinds' construct calls.
    void local_constructCall(Vector where, float newScale, float newChainScale, bool bFlip) {
        local_construct(bFlip, Vector(where.x, where.y, 0.0f), where.z, newScale, newChainScale);
    }

    bool flip = false;
    float chainScale = 1.0f;
    InterpolatedValue angle{6, true, false, 1.0f};
    double angleDelay = -1.0;
    float targetAngle = 0.0f;

protected:
    // The segment's one hit circle, made on every peer at construction.
    void addHitCircle(const char* function, const char* file, Vector offset, float radius);
};
