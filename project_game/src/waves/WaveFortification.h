// WaveFortification: a fortress in the upper playfield: three nested arcs of barrier blocks bowed
// down towards the players, a squad patrolling back and forth behind each arc, and a safe box
// hovering above it all. Only the patrols hold the wave open; walls and box are dismissed two
// seconds after the last of them. Variant 0 patrols with chickens, any other with armoured
// chickens and saucers.
#pragma once

#include "Wave.h"

class WaveFortification : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveFortification();
    void local_createWave() override;
};
