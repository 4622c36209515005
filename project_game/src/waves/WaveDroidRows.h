// WaveDroidRows: thirty-two droids in four rows of eight scroll sideways without end along lanes
// 1.5 half-widths either side of the centre, neighbouring rows in opposite directions, all hung
// from one invisible anchor that slides down from above and then sways on a small loop. Every
// second droid of the top row attacks by itself. Nothing leaves: the wave lasts until every droid
// is destroyed, and it pays no kill bonus.
#pragma once

#include "Wave.h"

class WaveDroidRows : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kPlaces = 8;

    WaveDroidRows();
    void local_preCreateWave() override;
    void local_createWave() override;
};
