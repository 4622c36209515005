// WaveCircus: six trains of a chicken and seven to nineteen chicks loop through the upper half,
// two at a time as mirror images: one from the left below the centre line turning
// counter-clockwise, one from the right above it turning clockwise. Each train circles three
// invisible anchors in turn, then leaves on the far side; whatever was not shot is removed there
// (no kill: it costs the kill bonus). When a train is gone the next one starts.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveCircus : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kTrains = 6;
    static constexpr float kLoopRadius = 100.0f;
    static constexpr float kLapsPerSecond = 0.4f;
    static constexpr double kReleaseGap = 0.25;
    static constexpr double kSecondsPerMotion = 4.0;

    WaveCircus();
    void local_createWave() override;

    // Anchor k (0..2) of row 0 (the left side's) or row 1 (the right side's).
    static Vector anchorPoint(int32_t row, int32_t k, float w, float h);
    // Member m's place on its side's loop, behind the leader by a tenth of a lap per member.
    static float memberOffset(int32_t side, int32_t m);
};
