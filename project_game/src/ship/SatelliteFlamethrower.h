// SatelliteFlamethrower: after a quarter second of trigger it throws a flame every 0.095 s, each a
// little off the facing by a slow wobble; 100 flames. The body's animation, the smoke puffs, the
// gauge and the fire loop are the clients' own.
#pragma once

#include <cstdint>

#include "Renderable.h"
#include "SatelliteGun.h"
#include "SoundLoop.h"

class Texture;

class SatelliteFlamethrower : public SatelliteGun {
    QEL_DECLARE_CLASS()
public:
    SatelliteFlamethrower();

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_fire(Vector where, float depth, float angle) override;
    void local_triggerPressed() override;
    void local_startFiring() override;
    void local_stopFiring() override;

    // The turn off the facing of the flame with this count.
    static float wobble(int32_t count);

    Texture* bodyTexture = nullptr;   // the resource manager's
    Texture* ammoTexture = nullptr;
    SoundLoop fireLoop;
    Renderable gauge;
    double animationTimer = 0.0;
    double animationInterval = 0.025;
    double smokeTimer = 0.0;
    double smokeInterval = 0.025;   // chosen at construction by the detail setting
    int32_t animationFrame = 0;
    int32_t bFiringDisplay = 0;
    int32_t flameCounter = 0;
};
