// WaveClassicSwoop: a block of 8 x 4 hanging from a swaying anchor; every member swoops in from
// above on a curve that dips into the lower half and rises to its slot. Each column first fills
// with four chickens, half a second apart; only when all four are dead does it fill again with
// four chicks. The columns work independently.
#pragma once

#include "Wave.h"

class WaveClassicSwoop : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassicSwoop();
    void local_createWave() override;
};
