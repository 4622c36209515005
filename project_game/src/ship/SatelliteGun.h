// SatelliteGun: the firing part of every satellite. The server turns the owner's satellite trigger
// into calls (pressed, start, shot, released, stop) while the satellite sits in a dock; every peer
// runs the same hooks and shots in the same order. Counts the shots against the ammunition and
// retires the satellite after its last one.
#pragma once

#include <cstdint>

#include "Satellite.h"

class Texture;

class SatelliteGun : public Satellite {
    QEL_DECLARE_CLASS()
public:
    SatelliteGun();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;

    // The remote calls (flags 3); fire sends the satellite's position and facing.
    virtual void fire();
    virtual void triggerPressed();
    virtual void triggerReleased();
    virtual void startFiring();
    virtual void stopFiring();
    // The shot on every peer: counts it and, on the server, retires a spent gun. Guns run it first.
    virtual void local_fire(Vector where, float depth, float angle);
    // Hooks for the guns' looks and sounds; empty here.
    virtual void local_triggerPressed() {}
    virtual void local_triggerReleased() {}
    virtual void local_startFiring() {}
    virtual void local_stopFiring() {}

    // A place or angle that is not a number (damaged data) gives way to the satellite's own: the
    // shot still counts and makes its projectile, so every peer's objects stay in step.
    void local_fireCall(Vector where, float angle);
    void local_triggerPressedCall() { local_triggerPressed(); }
    void local_triggerReleasedCall() { local_triggerReleased(); }
    void local_startFiringCall() { local_startFiring(); }
    void local_stopFiringCall() { local_stopFiring(); }

    // The gauge's frame of n for the rounds fired.
    static int32_t gaugeFrame(int32_t shots, int32_t rounds, int32_t frames);

    double spinUpTime = 0.0;
    double shotInterval = 1.0;
    double refireDelay = 0.1;
    int32_t ammunition = 1;
    // A new gun has never fired: its first burst waits for no refire delay, whatever the clock.
    double lastShotTime = -1.0e9;
    double timeSinceShot = 0.0;
    double triggerTime = 0.0;
    bool bFiring = false;
    int32_t shotsFired = 0;

protected:
    // The satellite trigger of a docked gun on a flying ship.
    bool isTriggerHeld() const;
    // The gauge shows the gauge frame of the texture.
    void showGauge(Renderable& gauge, Texture* texture) const;
    // The gauge sits on the satellite, turned with it.
    void placeGauge(Renderable& gauge);

private:
    void shot(double total);
};
