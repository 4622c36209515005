// BossWave: what the twelve boss waves share: the preparation (boss flag, music, zoom, travel
// direction; the base then stops the starfield), the speech bubble they open with, and the way
// they put a boss on the playfield. Each boss wave calls these from its own handlers.
#pragma once

#include <cstdint>

#include "Wave.h"
#include "WaveSpawn.h"

class BossWave {
public:
    // Music 0 leaves the boss music the base preparation picks.
    static void prepare(Wave& wave, int32_t music, float scale, float angle);
    // The ship's speech bubble of the text, its time taken from the text's length.
    static void showBubble(int32_t textId);
    // A boss made, registered and constructed with its own construct call, in the enemy layer.
    template <class Boss, class Construct>
    static Boss* createBoss(const char* function, Construct construct) {
        Boss* boss = WaveSpawn::spawn<Boss>(function, construct);
        WaveSpawn::toEnemyLayer(boss);
        return boss;
    }
};
