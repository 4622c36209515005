// WaveSwimming: sixteen schools of two to five chickens swim across the playfield one after
// another, alternately from the left and from the right, each school in single file half a second
// apart, weaving and rocking along a straight course; a chicken that reaches the far side leaves.
#pragma once

#include "Wave.h"

class WaveSwimming : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveSwimming();
    void local_createWave() override;

    static constexpr int32_t SCHOOLS = 16;
};
