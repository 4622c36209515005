// WaveSpiral: one snake of 65 (every eighth a chicken, the rest chicks) enters from above one at a
// time and winds five times inwards round the centre along one still path, 20 seconds end to end;
// who reaches the end leaves without dying, which costs the kill bonus. No random draws.
#pragma once

#include <vector>

#include "FormationWave.h"
#include "Wave.h"

class WaveSpiral : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveSpiral();
    void local_preCreateWave() override;
    void local_createWave() override;

    static constexpr int32_t SNAKE = 65;
    using PathPoint = FormationWave::PathPoint;
    // The spiral's 13 points on a playfield of the half-sizes: the entry above the top edge, eleven
    // crossings of the centre line narrowing inwards, the exit below the bottom edge.
    static std::vector<PathPoint> spiralPath(float hw, float hh);
};
