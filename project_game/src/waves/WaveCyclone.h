// WaveCyclone: a whirl of eggshells. Eight fixed, nested paths dive from above the playfield to
// one side of the centre, loop once over a point above it and climb back; ten coin shells run
// each path in turn, wait above the playfield and go round again until shot. Variant 1 mirrors
// the whirl, runs it at half speed and hides an enemy in every shell.
#pragma once

#include "Vector.h"
#include "Wave.h"

class WaveCyclone : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kPaths = 8;
    static constexpr int32_t kShellsPerPath = 10;

    WaveCyclone();
    void local_createWave() override;

    // Path i's five points and tangents for the mirror sign and the playfield's half extents.
    struct PathPoints {
        Vector at[5];
        Vector tangent[5];
    };
    static PathPoints pathPoints(int32_t i, float mirror, float halfWidth, float halfHeight);
    // Share of a path a shell runs a second: variant 0 four seconds a pass, any other eight.
    static float passRate(int32_t variant) { return variant == 0 ? 0.25f : 0.125f; }
};
