// WaveFenceGrid: ten rows of chickens (armoured in variant 1) come straight down 2 s apart at one
// speed, jittered in their columns; each row is fenced together and most chickens are fenced to
// the chicken of their column in the row before, so that the rows form a moving grid.
#pragma once

#include "Wave.h"

class WaveFenceGrid : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kRows = 10;
    static constexpr int32_t kSlots = 32;

    WaveFenceGrid();
    void local_preCreateWave() override;
    void local_createWave() override;
    // Columns of the variant, and the chickens of row i (the last rows taper off).
    static int32_t columnsOf(int32_t variant) { return variant == 1 ? 5 : 3; }
    static int32_t rowSize(int32_t columns, int32_t row) { return columns < 11 - row ? columns : 11 - row; }
};
