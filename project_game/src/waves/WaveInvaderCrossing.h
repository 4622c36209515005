// WaveInvaderCrossing: twelve crossings, 3 s apart; each is a train of invaders that enters at a
// side edge at a random height, runs to a random column, steps to a second height and leaves
// through the other edge, its invaders 0.5 s apart, each taking 8 s for the path. Variant 0 runs
// every crossing from right to left with one to three invaders; later variants alternate the
// sides and grow the trains by three invaders a variant.
#pragma once

#include "Wave.h"

class WaveInvaderCrossing : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kCrossings = 12;
    static constexpr float kPathRate = 0.125f;   // of the path a second: 8 s a crossing

    WaveInvaderCrossing();
    void local_preCreateWave() override;
    void local_createWave() override;

    // The bound of the shared draw of a crossing's extra invaders (it holds one more than drawn).
    static int32_t extraInvadersBound(int32_t variant) { return 3 + 3 * variant; }
    // The look of crossing k: 6, 0, 1, 2, 3, then again.
    static int32_t lookOf(int32_t k) { return ((k % 5) + 6) % 7; }
};
