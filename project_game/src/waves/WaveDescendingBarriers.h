// WaveDescendingBarriers: eight wavy walls of barrier blocks slide down the playfield 3 s apart,
// each in 10 s from above the top edge to below the bottom one, where it goes with whatever is
// still on it. Each wall has one gap holding a chicken (variant 0) or a shell with a chicken
// inside (any other variant); the blocks are strongest far from the gap.
#pragma once

#include "Wave.h"

class WaveDescendingBarriers : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveDescendingBarriers();
    void local_createWave() override;

    // What stands in a slot, by its distance from the gap: 0 the gap, 1..3 the block kinds A1..A3.
    static int32_t slotKind(int32_t slot, int32_t gap);
};
