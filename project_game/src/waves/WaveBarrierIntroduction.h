// WaveBarrierIntroduction: 27 barrier blocks fly in from above the top edge and settle into three
// nested arcs across the lower middle of the playfield; then one chicken wanders the upper half.
// The chicken alone holds the wave open: the blocks are dismissed two seconds after it is gone,
// and a dismissed block costs the kill bonus.
#pragma once

#include "Wave.h"

class WaveBarrierIntroduction : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBarrierIntroduction();
    void local_createWave() override;

    // The resting angle (around the arcs' centre) of block i of fan 0..2, as every peer forms it.
    static float blockAngle(int32_t fan, int32_t i);
};
