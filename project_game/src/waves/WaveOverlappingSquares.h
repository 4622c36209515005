// WaveOverlappingSquares: two interleaved grids of small looping square tracks on an enlarged
// playfield, a 5 x 5 grid of chicks (astronauts in the middle) and a 4 x 4 grid of chickens laid
// over it running the other way; every enemy flies in from above to its place on its track.
#pragma once

#include <cstdint>

#include "Vector.h"
#include "Wave.h"

class WaveOverlappingSquares : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr float HALF_SIDE = 50.0f;
    static constexpr float LAPS_PER_SECOND = 0.1f;

    WaveOverlappingSquares();
    void local_preCreateWave() override;
    void local_createWave() override;

    // The centre of track (column, row) of the first (5 x 5) or the second (4 x 4) grid.
    static Vector firstGridCentre(int32_t column, int32_t row);
    static Vector secondGridCentre(int32_t column, int32_t row);
};
