// WaveBossInfiniChick: a wave class whose enemies are still to come; until they do, the wave creates nothing and
// ends at once (the controller's end-of-wave test holds on the next frame).
#pragma once

#include "Wave.h"

class WaveBossInfiniChick : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossInfiniChick();
    void local_preCreateWave() override;
    void local_createWave() override;
};
