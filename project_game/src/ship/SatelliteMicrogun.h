// SatelliteMicrogun: the rapid-fire satellite. Spins its barrels up for 0.75 s, then fires a
// microgun streak every 0.095 s from four barrel places in turn; 125 rounds. The spinning barrels,
// muzzle flash, sparks, gauge and sounds are the clients' own.
#pragma once

#include <cstdint>

#include "InterpolatedValue.h"
#include "Renderable.h"
#include "SatelliteGun.h"
#include "SoundLoop.h"

class Texture;

class SatelliteMicrogun : public SatelliteGun {
    QEL_DECLARE_CLASS()
public:
    enum Spin : int32_t { SPIN_STILL, SPIN_UP, SPIN_FIRING, SPIN_DOWN };
    static constexpr float kBulletSpeed = 3000.0f;

    SatelliteMicrogun();

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_fire(Vector where, float depth, float angle) override;
    void local_triggerPressed() override;
    void local_triggerReleased() override;
    void local_startFiring() override;
    void local_stopFiring() override;

    // The sideways place of the barrel a shot leaves from: -4, 0, 4, 0, -4, ...
    static float barrelOffset(int32_t counter);

    Texture* bodyTexture = nullptr;   // the resource manager's
    Texture* ammoTexture = nullptr;
    SoundLoop fireLoop;
    SoundLoop spinLoop;
    Renderable gauge;
    Renderable muzzle;
    InterpolatedValue frameInterval{1, true, false, 1.0f};   // seconds a barrel frame
    InterpolatedValue flash{2, true, false, 10.0f};
    double frameTimer = 0.0;
    double currentInterval = 0.001;
    int32_t barrelFrame = 0;
    int32_t spinState = SPIN_STILL;
    int32_t barrelCounter = 0;
};
