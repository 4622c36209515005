// WaveDroidAttack: twelve attack droids raid the playfield 3 s apart: each comes in from a random
// edge (from above in variant 0), flies straight to a random point, fires once, pauses a quarter
// of a second and flies back out the way it came. A danger ring marks the lower centre.
#pragma once

#include "Wave.h"

class WaveDroidAttack : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kDroids = 12;

    WaveDroidAttack();
    void local_preCreateWave() override;
    void local_createWave() override;
};
