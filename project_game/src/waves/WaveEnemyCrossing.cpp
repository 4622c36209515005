// WaveEnemyCrossing: the outer release group, the trains' shared draws and their members' paths.
#include "WaveEnemyCrossing.h"

#include <cmath>

#include "Chick.h"
#include "GameCall.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "NavMotionRemove.h"
#include "UfoSaucerZoravar.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveEnemyCrossing, L"_257f2419", 0x257f2419, Wave::staticClass(), (qelFactory<WaveEnemyCrossing, BasicLink>))

// Registered so that every peer's registry matches; never sent (the controller uses the base's call).
using RpcEnemyCrossingCreate = GameCall<0xd9fe4123, 3, &WaveEnemyCrossing::local_createWaveCall>;
GAME_REGISTER_CALL(RpcEnemyCrossingCreate)

namespace {
constexpr const char* kEnemyCrossingFunction = "local_createWave";
}

WaveEnemyCrossing::WaveEnemyCrossing() {
    bKillBonus = true;
    introText2 = TXT_WAVEENEMYCROSSING;
}

WaveEnemyCrossing::Crossing WaveEnemyCrossing::crossing(int32_t train, float column, float entryY, float exitY,
                                                        float halfWidth) {
    Crossing c;
    // Train 0 gets side -1 and train 1 gets +1. A -1 train starts at +1.1 hw, on the right, and
    // its column is mirrored to -column.
    c.side = static_cast<float>(2 * (train % 2) - 1);
    // The entry and exit points lie 10% of the half-width beyond the edges, so members start and
    // finish off the playfield.
    const float outside = static_cast<float>(1.1 * static_cast<double>(halfWidth));
    c.points[0] = Vector(-c.side * outside, entryY, 0.0f);
    c.points[1] = Vector(column * c.side, entryY, 0.0f);
    c.points[2] = Vector(column * c.side, exitY, 0.0f);
    c.points[3] = Vector(c.side * outside, exitY, 0.0f);
    return c;
}

void WaveEnemyCrossing::local_createWave() {
    NetRandom& shared = THEROLE->netRandom;
    // The outer group spaces the trains kTrainGap apart, and each train spaces its members
    // kMemberGap apart.
    GroupDelay* outer = WaveSpawn::spawn<GroupDelay>(kEnemyCrossingFunction,
                                                     [](GroupDelay* g) { g->construct(0.0, kTrainGap, kTrainGap); });
    WaveSpawn::toEnemyLayer(outer);
    for (int32_t i = 0; i < kTrains; ++i) {
        GroupDelay* train = WaveSpawn::spawn<GroupDelay>(kEnemyCrossingFunction,
                                                         [](GroupDelay* g) { g->construct(0.0, kMemberGap, kMemberGap); });
        outer->sendAddMember(train);
        // Reading getI(9) as a draw in 0 to 8, a train has 2 to 10 members: the saucer plus 1 to 9
        // chicks.
        const int32_t count = shared.getI(9) + 2;
        float hw = 0.0f, hh = 0.0f;
        playfieldHalves(hw, hh);
        const float columnLo = static_cast<float>(static_cast<double>(hw) * -0.8);
        const float columnHi = static_cast<float>(static_cast<double>(hw) * 0.8);
        // The column is drawn uniformly in [-0.8 hw, 0.8 hw).
        const float column = columnLo + shared.getF(columnHi - columnLo);
        // Heights from a quarter below the centre line to 0.45 H above it; the exit differs by 0.1 H.
        auto height = [&] {
            playfieldHalves(hw, hh);
            const float hi = static_cast<float>(static_cast<double>(hh) * 0.9);
            // Heights fall in [-0.5 hh, 0.9 hh); with hh = 300 that is [-150, 270).
            return -hh * 0.5f + shared.getF(hi - (-hh * 0.5f));
        };
        const float entryY = height();
        float exitY = height();
        playfieldHalves(hw, hh);
        while (static_cast<double>(std::fabs(entryY - exitY)) < static_cast<double>(hh) * 0.2) exitY = height();
        playfieldHalves(hw, hh);
        const Crossing c = crossing(i, column, entryY, exitY, hw);
        // All four points share one horizontal tangent pointing in the direction of travel.
        const Vector tangent(100.0f * c.side, 0.0f, 0.0f);
        for (int32_t m = 0; m < count; ++m) {
            Enemy* member = nullptr;
            // Only the first member is the saucer, with orientation mode 0; the chicks use mode 1.
            if (m == 0) {
                member = WaveSpawn::enemy<UfoSaucerZoravar>(kEnemyCrossingFunction);
                member->navigator->setOrientationMode(0);
            } else {
                member = WaveSpawn::enemy<Chick>(kEnemyCrossingFunction);
                member->navigator->setOrientationMode(1);
            }
            train->sendAddMember(member);
            NavMotionCurve* path = WaveSpawn::spawn<NavMotionCurve>(
                kEnemyCrossingFunction, [](NavMotionCurve* curve) { curve->setSpeed(true, kCrossingRate); });
            path->setPathStyle(2);
            for (const Vector& p : c.points) path->addPoint(p, 0.0f, tangent, 0.0f);
            member->navigator->addMotion(path);
            // The removal motion follows the path, so a member that survives the crossing is taken
            // out at its end.
            member->navigator->addMotion(WaveSpawn::spawnPlain<NavMotionRemove>(kEnemyCrossingFunction));
        }
    }
}
