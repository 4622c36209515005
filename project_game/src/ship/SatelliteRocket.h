// SatelliteRocket: a rack of three rockets. Each press launches one, at most one every three
// seconds; a held trigger does not repeat. The rack shows the rockets still loaded and slides the
// next one forward after a shot. No gauge, no loop, no recoil.
#pragma once

#include <cstdint>

#include "InterpolatedValue.h"
#include "Renderable.h"
#include "SatelliteGun.h"

class SatelliteRocket : public SatelliteGun {
    QEL_DECLARE_CLASS()
public:
    static constexpr float kRocketSpeed = 100.0f;

    SatelliteRocket();

    void tick(double total, double dt) override;
    void render() override;
    void local_fire(Vector where, float depth, float angle) override;

    // Sets the three sprites for the rack's slide s (0 just after a shot, 1 at rest).
    void placeRack(float slide);

    Renderable rockets[3];   // from the rear one to the front one
    InterpolatedValue reload{1, true, false, 0.33f};
};
