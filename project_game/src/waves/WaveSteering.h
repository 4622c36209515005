// WaveSteering: what the waves that turn the ship's travel direction share: where an enemy that
// comes in at an angle appears (the playfield widened by a margin that follows the zoom), the
// server's direction update on the wave's own clock, and the stream of enemies that cross the
// playfield in straight lines, each coming from where the ship travels when it is let out.
#pragma once

#include <cmath>
#include <cstdint>

#include "GameController.h"
#include "Global.h"
#include "GroupDelay.h"
#include "NavMotionVelocity.h"
#include "NetRole.h"
#include "QelMath.h"
#include "QelNetwork.h"
#include "RoleBlocks.h"
#include "WaveSpawn.h"

class WaveSteering {
public:
    static constexpr float kEntryMargin = 50.0f;
    static constexpr float kCrossingSpeed = 100.0f;

    // Where the ray from the playfield's centre at the angle leaves the widened playfield.
    static Vector entryPoint(float playfieldScale, float angle) {
        const PlayRect r = GameController::find()->getPlayfieldRect();
        const float m = kEntryMargin * playfieldScale;
        const float rect[4] = {r.left - m, r.top + m, r.right + m, r.bottom - m};
        return Global::rectEdgeAtAngle(rect, Vector(0.0f, 0.0f, 0.0f), angle);
    }

    // The server's part of a steering wave's tick: its clocks run on (elapsed may be null), and
    // each time the timer reaches the interval it restarts at 0 (the excess is dropped) and the
    // new direction goes out to every peer, turning over `seconds`. A client never steers: it
    // only follows the server's call.
    template <class Angle>
    static void steer(double dt, double* elapsed, double& timer, double interval, float seconds, Angle angle) {
        NetRole* role = THEROLE;
        if (!role || !role->isServer()) return;
        serverOnly([&] {
            if (elapsed) *elapsed += dt;
            timer += dt;
            if (timer < interval) return;
            timer = 0.0;
            GameController::find()->sendTravelAngle(angle(), seconds);
        });
    }

    // A jitter of +-pi/16 from the shared generator.
    static float jitter() { return THEROLE->netRandom.getF(QEL_PI / 8.0f) - QEL_PI / 16.0f; }

    // `count` enemies let out one every `gap` seconds; enemy i comes in at baseAngle(i) give or
    // take the jitter and crosses at a constant speed towards and past the centre, removed
    // without a death once it has left on the far side. make(i, group) creates enemy i and parks
    // it in the group. The two jitters of each enemy are drawn around its creation, always in
    // this order.
    template <class BaseAngle, class Make>
    static void crossingStream(const char* fn, float playfieldScale, int32_t count, double gap, BaseAngle baseAngle,
                               Make make) {
        GroupDelay* group = WaveSpawn::spawn<GroupDelay>(fn, [&](GroupDelay* g) { g->construct(0.0, gap, gap); });
        WaveSpawn::toEnemyLayer(group);
        for (int32_t i = 0; i < count; ++i) {
            const float a = baseAngle(i) + jitter();
            Enemy* enemy = make(i, group);
            enemy->navigator->setOrientationMode(1);
            enemy->navigator->setLoop(2);
            enemy->navigator->jumpTo(nullptr, entryPoint(playfieldScale, a), 0.0f, a);
            const float v = jitter() + a + QEL_PI;
            NavMotionVelocity* flight = WaveSpawn::spawn<NavMotionVelocity>(fn, [&](NavMotionVelocity* m) {
                m->setVelocity(true, Vector(kCrossingSpeed * std::cos(v), kCrossingSpeed * std::sin(v), 0.0f), 0.0f);
            });
            enemy->navigator->addMotion(flight);
        }
    }
};
