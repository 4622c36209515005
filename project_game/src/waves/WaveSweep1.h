// WaveSweep1: eight lines of eight chickens sweep through the playfield from every side in turn:
// left to right, bottom to top, right to left, top to bottom, pausing a second beyond the edge
// between sweeps, for as long as any of them lives. Variant 0 flies chickens; any other faster
// metal chickens, and variant 1 also plays on a playfield half as large again.
#pragma once

#include <vector>

#include "FormationWave.h"
#include "Wave.h"

class WaveSweep1 : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveSweep1();
    void local_preCreateWave() override;
    void local_createWave() override;

    static constexpr int32_t LINES = 8;
    static constexpr int32_t MEMBERS = 8;
    static float sweepSpeed(int32_t variant) { return variant == 0 ? 0.35f : 0.5f; }
    using PathPoint = FormationWave::PathPoint;
    // Arc i across (beyond the left edge to beyond the right) and up (below the bottom edge to
    // above the top); arcs 0 to 3 take the lower half and the left, 4 to 7 the upper and the right.
    static std::vector<PathPoint> acrossArc(int32_t i, float w, float h);
    static std::vector<PathPoint> upArc(int32_t i, float h);
};
