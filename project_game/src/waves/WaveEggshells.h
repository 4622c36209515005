// WaveEggshells: thirty eggshells drift one a second across the playfield, all in one direction
// against the travel, give or take 45 degrees. A small slow shell holds a chick, a middle one a
// chicken, a large fast one a chick's saucer; breaking one frees its enemy and a floating coin
// that grows with the shell. A shell nobody breaks drifts off the far side and is removed with
// what it holds.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveEggshells : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kShells = 30;
    static constexpr float kEntryMargin = 50.0f;

    WaveEggshells();
    void local_createWave() override;

    // Size class from a draw u in [0, 1): 0 below 1/sqrt(3), 1 below sqrt(2/3), else 2.
    static int32_t sizeClass(float u);
    struct Size {
        float scaleBase, scaleRange;
        float speedBase, speedRange;
    };
    static Size size(int32_t sizeClass);
    // Where a shell spawned at p on the spawn line starts: on the widened rectangle's edge
    // upstream of p when p lies inside it, else at p itself (it may then start unseen, and
    // leave at once).
    static Vector startPoint(const float entry[4], Vector p, float drift);
};
