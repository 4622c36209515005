// WaveClassicComb: 48 chicks, a saucer every eighth place, strung along one closed comb-shaped path
// (a bar across the top and six teeth hanging from it) that slides slowly along its own length,
// so the whole train crawls round the comb. Members leave one every 0.1 s from above the top
// centre and blend onto their places.
#pragma once

#include <cstdint>
#include <vector>

#include "Vector.h"
#include "Wave.h"

class WaveClassicComb : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassicComb();
    void local_createWave() override;

    struct PathPoint {
        Vector at;
        Vector tangent;
    };
    // The comb in absolute units, in path order (24 points; the path closes back to the first).
    static std::vector<PathPoint> combPath();
};
