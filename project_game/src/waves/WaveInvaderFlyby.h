// WaveInvaderFlyby: sixteen flights of invaders cross from above the top edge to below the bottom
// edge, each on its own slanted curve at its own speed, released one after another 1 to 2 s apart.
// A flight is one invader (variant 0), a wedge of three (variant 1) or of six (above), pointing
// down its flight.
#pragma once

#include "Wave.h"

class WaveInvaderFlyby : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kFlights = 16;

    WaveInvaderFlyby();
    void local_preCreateWave() override;
    void local_createWave() override;

    // Invaders of one flight for the variant.
    static int32_t flightSize(int32_t variant) { return variant <= 0 ? 1 : variant == 1 ? 3 : 6; }
};
