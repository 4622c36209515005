// OutletLaser: the pulse laser's outlet: at each shot of its gun it casts one straight ray from
// its muzzle along its aim, strikes the nearest circle on that ray (with a band of a few units on
// each side) and has the clients flash a beam of the hit length. No looks, sounds or target of its
// own. The stronger variants differ only in damage, beam style and band.
#pragma once

#include <cstdint>

#include "BulletOutlet.h"

class OutletLaser : public BulletOutlet {
    QEL_DECLARE_CLASS()
public:
    OutletLaser();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    // The server's strike (the argument is not used).
    virtual void server_onFire(bool applyHit);
    virtual void local_setup(PlayerInfo* owner, Vector mount, float z, float newAngleOffset);
    // Clients: the flash of one shot.
    void local_showBeam(float length);

    // The remote calls: set-up (flags 3; the mount arrives at depth 0) and the flash (clients).
    void setup(PlayerInfo* owner, Vector mount, float z, float newAngleOffset);
    void showBeam(bool hit, float length, float angle);

    void local_setupCall(PlayerInfo* owner, Vector mount, float newAngleOffset) {
        local_setup(owner, Vector(mount.x, mount.y, 0.0f), 0.0f, newAngleOffset);
    }
    void local_showBeamCall(bool, float length, float) { local_showBeam(length); }

    int32_t level = 0;            // beam style
    float bandHalfWidth = 4.0f;   // how far beside the ray a circle's edge may lie
    // Strikes this outlet's server made, and the length of the last one.
    int32_t strikes = 0;
    float lastLength = 0.0f;
    // Flashes this peer showed.
    int32_t flashes = 0;
};
