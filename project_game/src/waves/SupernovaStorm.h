// SupernovaStorm: what the supernova waves share: the widened playfield turned to travel right, and
// the rocks that come one after another from beyond the right edge at random heights (drawn from
// the shared generator, so every peer places them alike) and fly straight to the left.
#pragma once

#include <cstdint>

#include "GameController.h"
#include "GroupDelay.h"
#include "NetRole.h"
#include "QelMath.h"
#include "QelNetwork.h"
#include "SupernovaChunk.h"
#include "Wave.h"
#include "WaveSpawn.h"

class SupernovaStorm {
public:
    static constexpr int32_t ROCK_TYPE = 2;   // the largest chunk

    static void widenAndTurnRight(Wave* wave) {
        wave->travelAngle = 0.0f;
        wave->playfieldScale = 3.0f;
    }

    // `count` rocks at the speed, the first at once and then one every `gap` seconds.
    static GroupDelay* rockShower(const char* function, int32_t count, float speed, double gap) {
        GroupDelay* release = WaveSpawn::spawn<GroupDelay>(function, [&](GroupDelay* g) { g->construct(0.0, gap, gap); });
        WaveSpawn::toEnemyLayer(release);
        for (int32_t k = 0; k < count; ++k) {
            const PlayRect r = GameController::find()->getPlayfieldRect();
            const float hw = (r.right - r.left) * 0.5f, hh = (r.top - r.bottom) * 0.5f;
            const float y0 = THEROLE->netRandom.getF(2.0f * hh);
            SupernovaChunk* rock = WaveSpawn::spawn<SupernovaChunk>(function, [&](SupernovaChunk* c) {
                c->construct(ROCK_TYPE, Vector(1.4f * hw, y0 - hh, 0.0f), 0.0f, speed, QEL_PI);
            });
            release->sendAddMember(rock);
        }
        return release;
    }
};
