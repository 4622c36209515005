// WaveClassic2Squares: twelve columns of eight chicks in two blocks of six, pouring in from the top
// centre and fanning out from the outside inwards, one column left, the next right. Each column
// is a group that flies to its place carrying its chicks, which wobble round their own spots.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveClassic2Squares : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassic2Squares();
    void local_createWave() override;

    // Group i's side (+1 left half, arriving heading left; -1 right half) and its column's x.
    static float side(int32_t group);
    static float columnX(int32_t group, float hw);
};
