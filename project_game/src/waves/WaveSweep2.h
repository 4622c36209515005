// WaveSweep2: six lines of eight dive in from above the top edge, swing down one side, across the
// bottom and up the other side, and out where they came in, looping for as long as they live.
// Variant 0 flies chickens clockwise; any other saucers and chicks counter-clockwise at half the
// pace, and variant 1 also plays on a playfield half as large again.
#pragma once

#include <vector>

#include "FormationWave.h"
#include "Wave.h"

class WaveSweep2 : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveSweep2();
    void local_preCreateWave() override;
    void local_createWave() override;

    static constexpr int32_t LINES = 6;
    static constexpr int32_t MEMBERS = 8;
    static float loopSpeed(int32_t variant) { return variant == 0 ? 0.25f : 0.125f; }
    using PathPoint = FormationWave::PathPoint;
    // Loop i, clockwise for d = +1 (down the right side first), counter-clockwise for d = -1, on a
    // playfield of the half-sizes and scale s; it ends where it begins, above the top edge.
    static std::vector<PathPoint> loop(int32_t i, float d, float w, float h, float s);
};
