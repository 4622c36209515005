// WaveCyclone: the eight paths, their release groups and the shells, filled in variant 1.
#include "WaveCyclone.h"

#include <algorithm>

#include "Chick.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "GameCall.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "NavMotionPathFollow.h"
#include "PathWalker.h"
#include "WaveSpawn.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveCyclone, L"_08d25e00", 0x08d25e00, Wave::staticClass(), (qelFactory<WaveCyclone, BasicLink>))

// Registered so that every peer's registry matches; never sent (the controller uses the base's call).
using RpcCycloneCreate = GameCall<0xb53021aa, 3, &WaveCyclone::local_createWaveCall>;
GAME_REGISTER_CALL(RpcCycloneCreate)

namespace {
// Every WaveSpawn call in this file passes this name as its first argument.
constexpr const char* kCycloneFunction = "local_createWave";

// The enemy hidden in shell m of a stream: three chicks, three chickens, then armoured chickens.
Enemy* cycloneContents(int32_t m) {
    // Shells 0..2 get kind 0, 3..5 get kind 1 and 6 and up get kind 2, because min caps m / 3 at
    // 2. With ten shells a stream, shell 9 gives min(3, 2) = 2, so the last four shells each hold
    // an armoured chicken.
    const int32_t kind = std::min(m / 3, 2);
    if (kind == 0) {
        Chick* chick = WaveSpawn::enemy<Chick>(kCycloneFunction);
        chick->navigator->setOrientationMode(1);
        return chick;
    }
    // The static_cast gives both arms of the conditional the same pointer type, so the setup below
    // runs the same way for either chicken type.
    Devirov* chicken = kind == 1 ? WaveSpawn::enemy<Devirov>(kCycloneFunction)
                                 : static_cast<Devirov*>(WaveSpawn::enemy<ZoravarMetal>(kCycloneFunction));
    chicken->setGazeMode(2);
    if (kind == 1) chicken->setSkinStyle(0, 12);
    else chicken->setSkinStyle(1, 0);
    chicken->navigator->setOrientationMode(1);
    return chicken;
}
}  // namespace

WaveCyclone::WaveCyclone() { introText2 = TXT_WAVECYCLONE; }

WaveCyclone::PathPoints WaveCyclone::pathPoints(int32_t i, float mirror, float halfWidth, float halfHeight) {
    // f runs from 0 for path 0 to 1 for path 7 and blends every point between two extremes. For
    // path 0 the top x is -mirror * halfWidth and the side x is mirror * halfWidth / 2. For path 7
    // the top x is 0 and the side x is mirror * halfWidth.
    const float f = static_cast<float>(i) / 7.0f;
    const float w = 2.0f * halfWidth, h = 2.0f * halfHeight;
    PathPoints p;
    // w * 0.5 and h * 0.5 are the half extents again, so the path starts and ends at 1.15
    // half-heights, which is above the playfield.
    const Vector top(mirror * (w * 0.5f * f - w * 0.5f), static_cast<float>(1.15 * static_cast<double>(h * 0.5f)), 0.0f);
    const Vector side(mirror * (w * 0.25f + (w * 0.5f - w * 0.25f) * f), 0.0f, 0.0f);
    const Vector sideTangent(0.0f, -100.0f * (1.0f + f), 0.0f);
    p.at[0] = top;
    // The entry tangent points down with length 400 on path 0 and 100 on path 7. The exit tangent
    // at point 4 has the same length but points up, so the shell climbs back out along the line it
    // came in on.
    p.tangent[0] = Vector(0.0f, -(400.0f - 300.0f * f), 0.0f);
    p.at[1] = side;
    p.tangent[1] = sideTangent;
    // Point 2 lies on the centre line, between a quarter-height (path 0) and a half-height (path
    // 7). Points 1 and 3 are the same point with the same tangent, so the path passes the side
    // twice and closes one loop around point 2.
    p.at[2] = Vector(0.0f, h * 0.25f + (h * 0.5f - h * 0.25f) * f, 0.0f);
    p.tangent[2] = Vector(mirror * 100.0f * (1.0f + f), 0.0f, 0.0f);
    p.at[3] = side;
    p.tangent[3] = sideTangent;
    p.at[4] = top;
    p.tangent[4] = Vector(0.0f, 400.0f - 300.0f * f, 0.0f);
    return p;
}

void WaveCyclone::local_createWave() {
    // A mirror of -1 flips every x in the path points and in the tangent at the loop's top.
    const float mirror = variant == 0 ? 1.0f : -1.0f;
    const float rate = passRate(variant);
    PathWalker* paths[kPaths] = {};
    for (int32_t i = 0; i < kPaths; ++i) {
        paths[i] = WaveSpawn::spawn<PathWalker>(kCycloneFunction, [](PathWalker* w) { w->setMotion(0, 0.0f, 0.0f); });
        WaveSpawn::toPathLayer(paths[i]);
        float hw = 0.0f, hh = 0.0f;
        playfieldHalves(hw, hh);
        const PathPoints p = pathPoints(i, mirror, hw, hh);
        // The five points must go in the order top, side, loop top, side, top for the loop to
        // close.
        for (int32_t k = 0; k < 5; ++k) paths[i]->addPoint(p.at[k], p.tangent[k]);
    }
    NetRandom& shared = THEROLE->netRandom;
    for (int32_t i = 0; i < kPaths; ++i) {
        GroupDelay* stream = WaveSpawn::spawn<GroupDelay>(
            kCycloneFunction, [&](GroupDelay* g) { g->construct(static_cast<double>(i) * 0.75, 0.25, 0.25); });
        WaveSpawn::toEnemyLayer(stream);
        // The base scale goes from 0.9 on path 0 to 0.5 on path 7. Each shell adds one shared
        // getF(0.1) draw, so the generator takes exactly 80 draws here, in stream order and then
        // shell order.
        const float baseScale = (static_cast<float>(i) / -7.0f) * 0.4f + 0.9f;
        for (int32_t m = 0; m < kShellsPerPath; ++m) {
            const float scale = shared.getF(0.1f) + baseScale;
            EggshellCoin* shell =
                WaveSpawn::spawn<EggshellCoin>(kCycloneFunction, [&](EggshellCoin* s) { s->construct(0, scale); });
            stream->sendAddMember(shell);
            // The shell's motions, the path run and the 5 s wait, are set to repeat, so a shell
            // that is not shot goes round again.
            shell->navigator->setLoop(1);
            if (variant == 1) {
                Enemy* inside = cycloneContents(m);
                shell->setContainedEnemy(inside);
                inside->navigator->setLoop(2);
                inside->navigator->addMotion(WaveSpawn::randomPoint(kCycloneFunction, 100.0f, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f));
            }
            NavMotionPathFollow* follow = WaveSpawn::spawn<NavMotionPathFollow>(
                kCycloneFunction, [&](NavMotionPathFollow* f) { f->setPath(paths[i], 1, 0.0f, 1.0f, rate); });
            shell->navigator->addMotion(follow);
            // The path ends above the playfield, so the wait keeps the shell out of view before it
            // loops.
            shell->navigator->addMotion(WaveSpawn::wait(kCycloneFunction, 5.0));
        }
    }
}
