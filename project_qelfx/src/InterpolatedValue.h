// InterpolatedValue: an animated number (optionally an angle moved the short way) and the table of
// easing curves that every eased motion of the game shares. Owners embed it, jump it with set,
// start a move with setTarget and advance it with update every frame. Owns nothing.
#pragma once

#include <cstdint>

#include "QelBase.h"

class Packet;
class PropertyContainer;

class InterpolatedValue : public QelBase {
public:
    // Easing type numbers 0 to 17; 0 holds the start value, the rest are the engine's styles.
    static constexpr int32_t TYPE_COUNT = 18;

    InterpolatedValue(int32_t type, bool clamp, bool wrap, float speed);

    // from + (to - from) * f(t), t not limited; fatal for an unknown type.
    static float interpolate(int32_t type, float from, float to, float t);
    static float interpolateClamped(int32_t type, float from, float to, float t);
    // Angles moved the shorter way round; the result is not wrapped.
    static float interpolateAngle(int32_t type, float from, float to, float t);
    static float interpolateAngleClamped(int32_t type, float from, float to, float t);
    // One-dimensional cubic Bezier through start, start + startTangent, end - endTangent, end.
    static float bezierValue(float start, float startTangent, float end, float endTangent, float t);
    static float bezierValueClamped(float start, float startTangent, float end, float endTangent, float t);

    // fmodf into [0, 2pi), negative values gaining one turn; 0 for a value that is not finite.
    static float wrapAngle(float x);
    // Both ends wrapped, then the start moved a turn so that the way to the end is the short one
    // (a difference of exactly pi stays).
    static void shortWay(float& from, float& to);
    // a moved by whole turns until it lies within pi of ref (strictly: a difference of exactly pi
    // stays); non-finite input is left as it is.
    static float nearestTurn(float a, float ref);
    static bool isKnownType(int32_t type) { return type >= 0 && type < TYPE_COUNT; }

    void set(float v);
    // A speed above 0 replaces the stored one; 0 or less keeps it.
    void setTarget(float target, float newSpeed);
    // New end of the running move; from and progress stay.
    void moveTarget(float target);
    void update(double time, double dt);

    void tick(double total, double dt) override { update(total, dt); }
    void netSerializeChildren(Packet* packet) override;
    virtual void netSerializeWithType(Packet* packet);
    // These objects have no property list: fatal.
    void addPropertiesTo(PropertyContainer* container) override;

    float value = 0.0f;
    float speed = 0.0f;
    int32_t type = 1;
    bool clamp = false;
    bool wrap = false;
    float from = 0.0f;
    float to = 0.0f;
    float progress = 0.0f;
};
