// WaveBossChef: a boss wave that puts the chef on the playfield; the wave ends when the chef is gone.
#pragma once

#include "Wave.h"

class WaveBossChef : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossChef();
    void local_preCreateWave() override;
    void local_createWave() override;
};
