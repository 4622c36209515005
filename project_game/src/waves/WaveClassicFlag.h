// WaveClassicFlag: the first wave of every game: a flag of 24 chicks, 8 columns by 3 rows, flies in
// from above and waves: an invisible master anchor circles slowly, one invisible anchor per column
// bobs relative to it (each column a quarter second behind the one to its left), and the chicks
// hang from their column anchors. No random numbers: every peer builds exactly the same wave.
#pragma once

#include "Wave.h"

class GameObject;
class NavMotionCurve;

class WaveClassicFlag : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveClassicFlag();
    void local_createWave() override;

    // x of column i (-250 to 250) and y of row j (160, 110, 60), relative to their anchors.
    static float columnX(int32_t i);
    static float rowY(int32_t j);
    // The flight of a member hanging at (0, y) from its column anchor at x: in from far above the
    // column, easing into place, taken in the anchor's frame (not yet queued).
    static NavMotionCurve* flightToColumn(float x, float y, float hh, GameObject* column);
};
