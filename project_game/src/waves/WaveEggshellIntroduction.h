// WaveEggshellIntroduction: two rounded five-pointed stars, one inside the other, turn in opposite
// directions around the centre; twelve enemies ride each at equal spacing, chickens alternating
// with eggshells that each hold a chick. All 24 fly in from outside the playfield and ease onto
// their stars over five seconds; a chick joins only when its shell breaks, then roams at random.
// The centre is shown as a safe zone while the wave is announced.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveEggshellIntroduction : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kSlots = 12;
    static constexpr int32_t kStarPoints = 10;
    static constexpr float kLapsPerSecond = 0.05f;

    WaveEggshellIntroduction();
    void local_preCreateWave() override;
    void local_createWave() override;

    // Point i of a star: its position and its counter-clockwise tangent; the outer and inner
    // radii are the factors of the playfield height, the star stretched 1.4 times across.
    struct StarPoint {
        Vector at;
        Vector tangent;
    };
    static StarPoint starPoint(int32_t i, float h, double radiusFactor, double innerFactor);
    // Where slot k waits: on an ellipse of 0.75 W by 0.75 H, from 45 degrees on in steps of 30.
    static Vector startPoint(int32_t k, float w, float h);
};
