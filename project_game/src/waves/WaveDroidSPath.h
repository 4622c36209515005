// WaveDroidSPath: two trains of 24 members, droids at both ends and food bubbles between, the
// second only once the first is gone, along one fixed arch that rises up one side, passes over the
// top centre and comes down the other side (mirrored in variant 1); 10 s for the arch each. Two
// deaths in a train bring the rest of it down.
#pragma once

#include "Wave.h"

class WaveDroidSPath : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kTrains = 2;
    static constexpr int32_t kMembers = 24;
    static constexpr double kMemberGap = 0.25;

    WaveDroidSPath();
    void local_preCreateWave() override;
    void local_createWave() override;
};
