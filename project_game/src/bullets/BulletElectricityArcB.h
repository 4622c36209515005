// BulletElectricityArcB: an electricity arc that sweeps from a start angle to an end angle over
// its life, the short way round, easing in and out. The look comes from its variant.
#pragma once

#include "BulletElectricityArc.h"
#include "InterpolatedValue.h"

class BulletElectricityArcB : public BulletElectricityArc {
    QEL_DECLARE_CLASS()
public:
    BulletElectricityArcB();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_launchSweep(GameObject* newAnchor, Vector where, float depth, float startAngle, float endAngle,
                                   double newRate, double newFade);

    // The sweep call (flags 3); a sent sweep runs at depth 0.
    void launchSweep(GameObject* newAnchor, Vector where, float depth, float startAngle, float endAngle,
                     double newRate, double newFade);
    void local_launchSweepCall(GameObject* newAnchor, Vector where, float startAngle, float endAngle, float newRate,
                               float newFade) {
        local_launchSweep(newAnchor, Vector(where.x, where.y, 0.0f), where.z, startAngle, endAngle, newRate, newFade);
    }

    InterpolatedValue sweep{6, true, true, 0.0f};
};
