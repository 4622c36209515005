// WaveRollingBall: four concentric rings turning at their own speeds about a centre that rolls
// from side to side in the upper playfield. The rings fill one enemy at a time, each flying in
// from beyond the edges; the chickens' ring comes twice and the chicks' three times, each new
// ring only when the one before it is gone.
#pragma once

#include <cstdint>

#include "Wave.h"

class Enemy;

class WaveRollingBall : public Wave {
    QEL_DECLARE_CLASS()
public:
    // One row per enemy type: astronauts, chick saucers, chickens, chicks.
    struct RingKind {
        float spin;      // radians a second
        int32_t perRing;
        float radius;
        int32_t rings;   // one after another
    };
    static constexpr int32_t TYPES = 4;
    static const RingKind kinds[TYPES];
    static constexpr float ENTRY_MARGIN = 128.0f;   // beyond the playfield, times its scale

    WaveRollingBall();
    void local_createWave() override;

    // One enemy of the type, created and constructed but in no layer or group; fatal for a type
    // outside 0..3.
    static Enemy* helper_createEnemy(int32_t type);
};
