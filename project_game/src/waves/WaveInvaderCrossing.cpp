// WaveInvaderCrossing: the outer release group, each crossing's group, shared draws and invaders.
#include "WaveInvaderCrossing.h"

#include "GameText.h"
#include "GroupDelay.h"
#include "Invader.h"
#include "SteppedLane.h"
#include "WaveEnemyCrossing.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveInvaderCrossing, L"_b0c24284", 0xb0c24284, Wave::staticClass(), (qelFactory<WaveInvaderCrossing, BasicLink>))

namespace {
constexpr const char* kInvaderCrossingFunction = "local_createWave";
}

WaveInvaderCrossing::WaveInvaderCrossing() {
    bKillBonus = true;
    introText1 = TXT_WAVEINVADERCROSSING1;
    introText2 = TXT_WAVEINVADERCROSSING2;
}

void WaveInvaderCrossing::local_preCreateWave() {
    if (variant > 0) introText3 = TXT_WAVEINVADERCROSSING3;
    Wave::local_preCreateWave();
}

void WaveInvaderCrossing::local_createWave() {
    const char* f = kInvaderCrossingFunction;
    NetRandom& shared = THEROLE->netRandom;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The outer group lets its members go one after another, 3 s apart; each member is a whole
    // crossing's train, so the trains start 3 s apart.
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(f, [](GroupDelay* g) { g->construct(0.0, 3.0, 3.0); });
    WaveSpawn::toEnemyLayer(release);
    // Each crossing takes its draws from the shared generator in a fixed order: the invader count,
    // then the lane. Changing that order changes every later crossing.
    for (int32_t k = 0; k < kCrossings; ++k) {
        GroupDelay* train = WaveSpawn::spawn<GroupDelay>(f, [](GroupDelay* g) { g->construct(0.0, 0.5, 0.5); });
        release->sendAddMember(train);
        // The draw is one less than the train's length. In variant 0 the bound is 3, giving one to
        // three invaders; in variant 2 it is 9, giving one to nine.
        const int32_t invaders = shared.getI(extraInvadersBound(variant)) + 1;
        const SteppedLane lane = SteppedLane::draw(shared, hw, hh);
        // With k = 0, 5 and 10 the look is 6; with k = 1 it is 0; with k = 4 it is 3.
        const int32_t look = lookOf(k);
        // Variant 0 always enters at the right, as the even trains of the other variants do.
        const WaveEnemyCrossing::Crossing c =
            WaveEnemyCrossing::crossing(variant == 0 ? 0 : k, lane.column, lane.entryY, lane.exitY, hw);
        // Every point of the crossing gets the same horizontal tangent, pointed by c.side, so the
        // train runs level through each point towards its exit side.
        const Vector tangent(100.0f * c.side, 0.0f, 0.0f);
        for (int32_t m = 0; m < invaders; ++m) {
            Invader* invader = WaveSpawn::spawn<Invader>(f, [&](Invader* e) { e->construct(look); });
            train->sendAddMember(invader);
            invader->navigator->setOrientationMode(0);
            // At kPathRate, 0.125 of the path a second, every invader spends 8 s on the crossing,
            // whatever the lane's length.
            NavMotionCurve* path =
                WaveSpawn::spawn<NavMotionCurve>(f, [](NavMotionCurve* curve) { curve->setSpeed(true, kPathRate); });
            path->setPathStyle(2);
            for (const Vector& p : c.points) path->addPoint(p, 0.0f, tangent, 0.0f);
            invader->navigator->addMotion(path);
            // The removal follows the path, so an invader that reaches the far edge is taken away
            // there.
            invader->navigator->addMotion(WaveSpawn::removal(f));
        }
    }
}
