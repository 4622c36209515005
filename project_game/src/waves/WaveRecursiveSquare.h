// WaveRecursiveSquare: a wave class whose enemies are still to come; until they do, the wave creates nothing and
// ends at once (the controller's end-of-wave test holds on the next frame).
#pragma once

#include "Wave.h"

class WaveRecursiveSquare : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveRecursiveSquare();
    void local_createWave() override;
};
