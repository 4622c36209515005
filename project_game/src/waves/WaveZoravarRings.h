// WaveZoravarRings: five nested arcs hang from a centre high above the playfield, each wider and
// lower than the one before. Zoravars stream in from the top corners one every twentieth of a
// second, spread evenly along their ring and ride it for ever, even rings rightwards and odd
// ones leftwards, wrapping from one end to the other. Variant 1 zooms out to 1.5 (longer rings,
// more chickens) and gives each chicken a pulsing bubble shield.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveZoravarRings : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kRings = 5;
    static constexpr double kReleaseGap = 0.05;
    static constexpr float kShieldedScale = 1.5f;

    WaveZoravarRings();
    void local_preCreateWave() override;
    void local_createWave() override;

    // Ring r's shape for playfield height h: its arc from a0 to a1 (the lower part of a circle
    // around (0, h)), its radius and length, and how many chickens ride it (one per 100 units).
    struct Ring {
        double spread;   // angular span factor: the arc spans 1.1 times it
        double radius;
        double a0, a1;
        double length;
        int32_t chickens;
    };
    static Ring ring(int32_t r, float h);
    // The chickens of the whole wave for the playfield height.
    static int32_t chickenCount(float h);
};
