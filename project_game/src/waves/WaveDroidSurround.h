// WaveDroidSurround: trains of food bubbles, each led and closed by a droid, come in from beyond
// an edge, run once round the playfield counter-clockwise on an ellipse at 0.8 of its half-size
// and leave on the far side, round a safe ring in the middle. Variant 0 sends three long trains
// one after another; variant 1 two volleys of four short trains that run together. Two deaths in
// a train bring the rest of it down.
#pragma once

#include "Wave.h"

class WaveDroidSurround : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kRoutes = 4;

    WaveDroidSurround();
    void local_preCreateWave() override;
    void local_createWave() override;

    // What each variant sends: variant 0 its own, every other variant that of variant 1.
    struct Plan {
        int32_t volleys;
        int32_t trainsPerVolley;
        int32_t members;
        double gap;
    };
    static Plan planOf(int32_t variant) { return variant == 0 ? Plan{1, 3, 20, 0.35} : Plan{2, 4, 10, 0.25}; }
};
