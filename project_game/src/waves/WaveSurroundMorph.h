// WaveSurroundMorph: three concentric rings of enemies (32, 24 and 8) close in from beyond the
// edges and keep changing shape, four seconds a change, ellipse, star, square, star, each shape
// turning slowly; the outer ring turns three times as fast. Variant 0 rings chicks, chickens and
// barrier blocks; any other metal chickens and two rings of blocks, and variant 1 also plays on a
// playfield half as large again. The blocks are optional.
#pragma once

#include <vector>

#include "FormationWave.h"
#include "Wave.h"

class PathWalker;

class WaveSurroundMorph : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveSurroundMorph();
    void local_preCreateWave() override;
    void local_createWave() override;

    enum Ring { OUTER, MIDDLE, INNER, RINGS };
    struct RingShape {
        int32_t members;
        float k;      // ellipse and square: a fraction of the half-sizes
        float R;      // star tips: a fraction of the half-height
        float q;      // star notches: a fraction of the tips
        float speed;  // turns per second
    };
    static const RingShape& ringShape(Ring ring);
    using PathPoint = FormationWave::PathPoint;
    // The three shapes of a ring on a playfield of the half-sizes and scale s, each traced
    // counter-clockwise and closed.
    static std::vector<PathPoint> square(const RingShape& ring, float w, float h, float s);
    static std::vector<PathPoint> ellipse(const RingShape& ring, float w, float h, float s);
    static std::vector<PathPoint> star(const RingShape& ring, float h, float s);
};
