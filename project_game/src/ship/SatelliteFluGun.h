// SatelliteFluGun: lobs a glop once a second while the trigger is held, at once on a press when
// 0.35 s have passed since the last; 15 glops. The body pulses through its frames while firing.
#pragma once

#include <cstdint>

#include "Renderable.h"
#include "SatelliteGun.h"
#include "SoundLoop.h"

class Texture;

class SatelliteFluGun : public SatelliteGun {
    QEL_DECLARE_CLASS()
public:
    static constexpr float kGlopSpeed = 256.0f;

    SatelliteFluGun();

    void tick(double total, double dt) override;
    void render() override;
    void netPostReplicate() override;
    void local_fire(Vector where, float depth, float angle) override;
    void local_startFiring() override;
    void local_stopFiring() override;

    // The body frame of n at a pulse phase: forth and back once a phase.
    static int32_t pulseFrame(float phase, int32_t frames);

    Texture* bodyTexture = nullptr;   // the resource manager's
    Texture* ammoTexture = nullptr;
    SoundLoop fireLoop;
    Renderable gauge;
    float pulsePhase = 0.25f;
    int32_t bFiringDisplay = 0;
};
