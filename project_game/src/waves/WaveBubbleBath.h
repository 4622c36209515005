// WaveBubbleBath: one rigid, turning structure sways in the upper half: an astronaut in a large
// bubble at the hub, a ring of eight chickens each in its own bubble, and round each chicken a
// wheel of five chicks. A bubble lasts until what it guards is gone (a chicken's its chicks, the
// astronaut's the whole ring), so the player works from the outside in.
#pragma once

#include "Wave.h"

class WaveBubbleBath : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kOrbiters = 8;
    static constexpr int32_t kChicksPerWheel = 5;
    static constexpr float kOrbitRadius = 170.0f;
    static constexpr float kWheelRadius = 70.0f;
    static constexpr float kRingSpin = 0.5f;     // radians a second, counter-clockwise
    static constexpr float kWheelSpin = -2.5f;   // on top of the ring's turn

    WaveBubbleBath();
    void local_createWave() override;
};
