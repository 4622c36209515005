// WaveClassicFlag: the first wave of every game: a flag of 24 chicks, 8 columns by 3 rows, flies in
// from above and waves: an invisible master anchor circles slowly, one invisible anchor per column
// bobs relative to it (each column a quarter second behind the one to its left), and the chicks
// hang from their column anchors. No random numbers: every peer builds exactly the same wave.
#pragma once

#include "Wave.h"

class WaveClassicFlag : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassicFlag();
    void local_createWave() override;

    // x of column i (-250 to 250) and y of row j (160, 110, 60), relative to their anchors.
    static float columnX(int32_t i);
    static float rowY(int32_t j);
};
