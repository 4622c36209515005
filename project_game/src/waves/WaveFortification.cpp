// WaveFortification: per ring the wall group and its blocks, the patrol path, the patrol group and
// its members; then the safe box. The wave draws nothing itself.
#include "WaveFortification.h"

#include <cmath>

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "Devirov.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "PathWalker.h"
#include "QelMath.h"
#include "Safebox.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerZoravar.h"
#include "WaveSpawn.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveFortification, L"_bafa8b04", 0xbafa8b04, Wave::staticClass(), (qelFactory<WaveFortification, BasicLink>))

namespace {
constexpr const char* kFortificationFunction = "local_createWave";
constexpr float kFortPi = QEL_PI;

struct FortificationRing {
    int32_t blocks;
    float radiusLess;     // wall radius = 2.5 hh less this; the patrol runs 50 units inside
    float bend;
    double wallDelay;
    float patrolSpread;   // the patrol path's ends lie this angle either side of straight down
    int32_t patrol;
    int32_t frame;        // the chickens' colour in variant 0
    double patrolGap;
};
const FortificationRing kFortificationRings[3] = {
    {11, 0.0f, 0.0f, 0.0, 3.0f * kFortPi / 20.0f, 8, 4, 1.0},
    {7, 100.0f, kFortPi / 32.0f, 0.125, 11.0f * kFortPi / 80.0f, 6, 12, 1.333},
    {6, 200.0f, kFortPi / 16.0f, 0.25, 11.0f * kFortPi / 80.0f, 4, 20, 2.0},
};

// Block i of the ring's wall, as an angle around the fortress centre: rings 0 and 2 run left to
// right, ring 1 right to left.
float fortificationBlockAngle(int32_t ring, int32_t i) {
    const float fi = static_cast<float>(i);
    switch (ring) {
    case 0: return 1.5f * kFortPi + (2.0f * fi / 10.0f - 1.0f) * 3.0f * kFortPi / 16.0f;
    case 1: return 1.5f * kFortPi + (1.0f - fi / 3.0f) * 7.0f * kFortPi / 40.0f;
    default: return 1.5f * kFortPi + (2.0f * fi / 5.0f - 1.0f) * 7.0f * kFortPi / 40.0f;
    }
}

Enemy* fortificationBlock(int32_t ring, float bend) {
    const char* fn = kFortificationFunction;
    auto make = [&](auto* b) { b->construct(nullptr, 1.0f, 1.0f, bend, 0.0f); };
    switch (ring) {
    case 0: return WaveSpawn::spawn<BarrierA1>(fn, make);
    case 1: return WaveSpawn::spawn<BarrierA2>(fn, make);
    default: return WaveSpawn::spawn<BarrierA3>(fn, make);
    }
}

// A patrol member: a chicken of the ring's colour in variant 0; otherwise an armoured chicken or a
// saucer by ring. Chickens tilt with their heading, saucers stay upright.
Enemy* fortificationPatroller(int32_t ring, int32_t variant) {
    const char* fn = kFortificationFunction;
    Enemy* member = nullptr;
    if (variant == 0) {
        Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
        chicken->setSkinStyle(0, kFortificationRings[ring].frame);
        member = chicken;
    } else if (ring == 0) {
        ZoravarMetal* metal = WaveSpawn::enemy<ZoravarMetal>(fn);
        metal->setSkinStyle(1, 4);
        member = metal;
    } else if (ring == 1) {
        member = WaveSpawn::enemy<UfoSaucerChick>(fn);
    } else {
        member = WaveSpawn::enemy<UfoSaucerZoravar>(fn);
    }
    member->navigator->setOrientationMode(variant == 0 || ring == 0 ? 1 : 0);
    return member;
}
}  // namespace

WaveFortification::WaveFortification() {
    bKillBonus = true;
    introText2 = TXT_WAVEFORTIFICATION1;
    introText3 = TXT_WAVEFORTIFICATION2;
}

void WaveFortification::local_createWave() {
    const char* fn = kFortificationFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // Every arc bows down from a centre one half-height above the top edge; everything enters
    // just above the top centre.
    const float cy = 2.0f * hh;
    const Vector entry(0.0f, 1.15f * hh, 0.0f);
    for (int32_t ring = 0; ring < 3; ++ring) {
        const FortificationRing& r = kFortificationRings[ring];
        GroupDelay* walls = WaveSpawn::spawn<GroupDelay>(fn, [&](GroupDelay* g) { g->construct(r.wallDelay, 0.25, 0.25); });
        WaveSpawn::toEnemyLayer(walls);
        const float wallRadius = 2.5f * hh - r.radiusLess;
        for (int32_t i = 0; i < r.blocks; ++i) {
            Enemy* block = fortificationBlock(ring, r.bend);
            walls->sendAddMember(block);
            block->setNonEssential();
            block->navigator->setOrientationMode(5);
            const float theta = fortificationBlockAngle(ring, i);
            const Vector out(std::cos(theta), std::sin(theta), 0.0f);
            block->navigator->addMotion(WaveSpawn::curve(
                fn, true, 0.5f,
                {{entry, Vector(0.0f, -200.0f, 0.0f)},
                 {Vector(wallRadius * out.x, cy + wallRadius * out.y, 0.0f), Vector(200.0f * out.x, 200.0f * out.y, 0.0f)}}));
        }

        PathWalker* path = WaveSpawn::spawn<PathWalker>(fn, [](PathWalker* w) { w->setMotion(0, 0.0f, 0.0f); });
        WaveSpawn::toPathLayer(path);
        const float pathRadius = wallRadius - 50.0f;
        const float ends[3] = {1.5f * kFortPi + r.patrolSpread, 1.5f * kFortPi, 1.5f * kFortPi - r.patrolSpread};
        for (float phi : ends) {
            const float along = phi - QEL_PI_2;
            path->addPoint(Vector(pathRadius * std::cos(phi), cy + pathRadius * std::sin(phi), 0.0f),
                           Vector(pathRadius / 10.0f * std::cos(along), pathRadius / 10.0f * std::sin(along), 0.0f));
        }

        GroupDelay* patrol =
            WaveSpawn::spawn<GroupDelay>(fn, [&](GroupDelay* g) { g->construct(2.0, r.patrolGap, r.patrolGap); });
        WaveSpawn::toEnemyLayer(patrol);
        for (int32_t m = 0; m < r.patrol; ++m) {
            Enemy* member = fortificationPatroller(ring, variant);
            patrol->sendAddMember(member);
            member->navigator->setLoop(2);
            member->navigator->jumpTo(nullptr, entry, 0.0f, -QEL_PI_2);
            NavMotionPathFollow* outbound = WaveSpawn::follow(fn, path, 6, 0.0f, 1.0f, 0.25f);
            outbound->setBlend(6, 0.5f);
            member->navigator->addMotion(outbound);
            NavMotionPathFollow* back = WaveSpawn::follow(fn, path, 6, 1.0f, 0.0f, 0.25f);
            back->setBlend(6, 0.5f);
            back->setReversed(true);
            member->navigator->addMotion(back);
        }
    }

    // The safe box sinks in at once, not held back by a group, and then hovers in a slow figure.
    Safebox* box = WaveSpawn::enemy<Safebox>(fn);
    WaveSpawn::toEnemyLayer(box);
    box->setNonEssential();
    box->navigator->jumpTo(nullptr, Vector(0.0f, 1.38f * hh, 0.0f), 0.0f, 0.0f);
    NavMotionPoint* descent = WaveSpawn::point(fn, Vector(0.0f, 0.8f * hh, 0.0f), 0.0f);
    descent->setBlend(6, 0.125f);
    descent->setDuration(8.0);
    box->navigator->addMotion(descent);
    NavMotionLissajous* hover = WaveSpawn::lissajous(fn, 60.0f, 0.1f, 0.0f, 0.0f);
    hover->setBlend(1, 0.125f);
    box->navigator->addMotion(hover);
}
