// WaveDroidHorizontal: ten trains, one every 4 s, alternately from the right and from the left, at
// 80 units a second along a random level lane (variant 0) or a lane with one step (variant 1): a
// droid leads three to nine members, food bubbles behind it and, in variant 1, a closing droid.
// One death in a train (two in variant 1) brings the rest of it down.
#pragma once

#include "Wave.h"

class WaveDroidHorizontal : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kTrains = 10;
    static constexpr double kMemberGap = 0.5;

    WaveDroidHorizontal();
    void local_preCreateWave() override;
    void local_createWave() override;
    void local_endWave() override;
};
