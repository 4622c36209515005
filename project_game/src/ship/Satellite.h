// Satellite: a collectable gun. Free, it drifts in the controller's satellite layer, bouncing off
// the playfield edges, until a ship's dock takes it or its 15 seconds run out; docked, it glides
// into its dock and follows it, kicked back by its shots. The server decides bounces, expiry and
// the release; every peer integrates the same velocity between its calls.
#pragma once

#include <cstdint>
#include <memory>

#include "GameObject.h"
#include "InterpolatedValue.h"
#include "InterpolatedVector.h"
#include "ObjectLinkOf.h"

class Corona;
class SatelliteDock;

class Satellite : public GameObject {
    QEL_DECLARE_CLASS()
public:
    static constexpr double LIFETIME = 15.0;

    Satellite();
    ~Satellite() override;

    // 0 microgun, 1 flamethrower, 2 flu gun, 3 rocket; anything else is fatal. Not registered.
    static Satellite* createByType(int32_t type);

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_construct(Vector where, float depth);

    // The remote calls (flags 3).
    void construct(Vector where, float depth);
    // Only a dock calls it: held by the dock, or released with none.
    void setDock(SatelliteDock* newDock);
    void recoil(float offset, float speed);
    // Sent by the satellite itself on the server.
    void setMotion(Vector where, Vector speed);
    void expire();

    // Handlers.
    void local_constructCall(Vector where) { local_construct(Vector(where.x, where.y, 0.0f), 0.0f); }
    void local_setDock(SatelliteDock* newDock);
    void local_recoil(float offset, float speed);
    virtual void local_setMotion(Vector where, Vector speed);
    void local_expire();

    int32_t kind = 0;   // the kind of dock this satellite fits
    int32_t type = 0;   // 0 microgun, 1 flamethrower, 2 flu gun, 3 rocket
    ObjectLinkOf<SatelliteDock> dock{this};
    InterpolatedVector glide{3, true, 1.0f};          // from the pick-up point into the dock
    InterpolatedValue recoilOffset{3, true, false, 1.0f};
    Vector velocity;                                   // while free
    double lifetime = LIFETIME;                        // while free; counted on the server
    std::unique_ptr<Corona> corona;                    // the glow of a free satellite (clients)

private:
    // The free drift: the server's bounce (sent before the step, as a client applies it before
    // its own step), the step, and the server's expiry.
    void drift(double dt);
    // Where the ship that carried the satellite is: its own centre while it lives, else the
    // centre its dock stood beside.
    Vector releaseCentre(SatelliteDock* oldDock) const;
};
