// Fence: an electric beam strung between two game objects (its endpoints). It switches on and off
// on a timetable; while on it zaps every player circle it crosses each server frame, while off the
// clients show a warning beam during the last second before it comes on. It cannot be shot and it
// dies, scoring nothing, as soon as either endpoint is gone. Owns its arc skin, the knobs at its
// ends, the warning beam and the hum.
#pragma once

#include <cstdint>

#include "EffectWarningBeam.h"
#include "Enemy.h"
#include "ObjectLinkOf.h"
#include "SoundLoop.h"

class CollisionCircle;
class ElectricityArcSkin;

class Fence : public Enemy {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t { STATE_OFF = 0, STATE_ON = 1 };
    static constexpr int32_t ZAP_DAMAGE = 1000;
    static constexpr uint32_t ZAP_DAMAGE_BITS = 4;

    Fence();
    ~Fence() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_onDeath(GameObject* killer) override;
    virtual void local_construct(GameObject* a, GameObject* b, float newInset, double newOnDuration,
                                 double newOffDuration, double startDelay, float newScale);
    using Enemy::local_construct;

    // The remote calls (flags 3).
    void construct(GameObject* a, GameObject* b, float newInset, double newOnDuration, double newOffDuration,
                   double startDelay, float newScale);
    void sendDeath(GameObject* killer);
    void zap(CollisionCircle* circle, Vector where);

    // Handlers in wire order.
    void local_constructCall(GameObject* a, GameObject* b, float newInset, float newOnDuration, float newOffDuration,
                             float startDelay, float newScale) {
        local_construct(a, b, newInset, newOnDuration, newOffDuration, startDelay, newScale);
    }
    void local_zap(CollisionCircle* circle, Vector where);

    // Where the beam starts and its direction, for endpoints at a and b: the inset is kept clear at
    // each end, so the beam is |b - a| - 2 x inset long.
    struct Span {
        Vector start;
        float angle;
        float length;
    };
    static Span spanBetween(Vector a, Vector b, float inset);

    double warningLead = 1.0;
    ObjectLinkOf<GameObject> endpointA{this};
    ObjectLinkOf<GameObject> endpointB{this};
    Renderable endpointSpriteA;
    Renderable endpointSpriteB;
    EffectWarningBeam warningBeam;
    float beamLength = 0.0f;
    double warningCountdown = 0.0;
    SoundLoop humLoop;
    float inset = 0.0f;
    double onDuration = 0.0;
    double offDuration = 0.0;
    ElectricityArcSkin* arc = nullptr;   // the skin, owned through bOwnsSkin

private:
    void zapCrossingCircles();
};
