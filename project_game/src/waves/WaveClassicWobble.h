// WaveClassicWobble: a block of 8 x 3 chickens; each slot is an invisible anchor that flies in from
// beyond the left edge, and its chicken circles the anchor on a small figure for the rest of its
// life. Released one every 0.1 s, column by column from the right. Variant 1 shields every chicken
// with a bubble that pops and re-forms on a timer. A safe-zone ring shows before creation.
#pragma once

#include "Wave.h"

class WaveClassicWobble : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassicWobble();
    void local_preCreateWave() override;
    void local_createWave() override;
};
