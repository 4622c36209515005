// WaveClassicAttack: a formation of 8 columns by 3 rows that sways as a whole and sends one column
// at a time diving to the bottom edge and back, in a fixed order, each column every 29 s. Every
// place holds a queue of three: a chick, then a chicken, then an armoured chicken; the next flies
// in to the same place when the one before it is gone.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveClassicAttack : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassicAttack();
    void local_createWave() override;

    // Seconds column i waits before its first dive cycle begins (its turn in the order, 3 s apart).
    static double openingPause(int32_t column);
};
