// WaveBossChef: a boss wave whose boss is still to come; until it does, the wave shows its opening
// bubble, creates nothing and ends at once (the controller's end-of-wave test holds on the next frame).
#pragma once

#include "Wave.h"

class WaveBossChef : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossChef();
    void local_preCreateWave() override;
    void local_createWave() override;
};
