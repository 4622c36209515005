// WaveZoravarsNChicks2: the two shared loops, the wandering anchors, the chick trains that tour
// them, and per column the chicken trains and the saucers.
#include "WaveZoravarsNChicks2.h"

#include "Chick.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "GameCall.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionPathPoint.h"
#include "PathWalker.h"
#include "QelMath.h"
#include "UfoSaucerChick.h"
#include "WaveSpawn.h"

// Builds the wave from two shared circular paths, three wandering invisible anchors with a
// non-turning frame riding each, then the chick trains, the chicken trains and the saucers, whose
// motions are bound to those frames and anchors. Every object comes from WaveSpawn under the same
// function label. Each train or saucer goes into a group of size one, which lets through one
// member at a time. The anchors and frames are made first because every later motion names them.
QEL_IMPLEMENT_CLASS(WaveZoravarsNChicks2, L"_d7c75250", 0xd7c75250, Wave::staticClass(),
                    (qelFactory<WaveZoravarsNChicks2, BasicLink>))

// Registered so that every peer's registry matches; never sent (the controller uses the base's calls).
using RpcZoravarsNChicks2PreCreate = GameCall<0xc05313c1, 3, &WaveZoravarsNChicks2::local_preCreateWaveCall>;
using RpcZoravarsNChicks2Create = GameCall<0x4e04547a, 3, &WaveZoravarsNChicks2::local_createWaveCall>;
GAME_REGISTER_CALL(RpcZoravarsNChicks2PreCreate)
GAME_REGISTER_CALL(RpcZoravarsNChicks2Create)

namespace {
// Label handed to every WaveSpawn call in this file.
constexpr const char* kZnc2Function = "local_createWave";

// A closed circle of the radius through its four axis points, run at `speed` laps a second.
PathWalker* znc2Loop(float radius, float speed, float angleOffset) {
    // The motion is set inside the spawn callback, before any point is added; speed and phase come
    // straight from the caller.
    PathWalker* loop = WaveSpawn::spawn<PathWalker>(kZnc2Function, [&](PathWalker* w) { w->setMotion(0, speed, angleOffset); });
    const float r = radius, t = radius * 0.5f;
    // Each point's tangent is half the radius and at right angles to it, turning
    // counter-clockwise: at radius 100 the point (100, 0) gets tangent (0, 50).
    loop->addPoint(Vector(r, 0.0f, 0.0f), Vector(0.0f, t, 0.0f));
    loop->addPoint(Vector(0.0f, r, 0.0f), Vector(-t, 0.0f, 0.0f));
    loop->addPoint(Vector(-r, 0.0f, 0.0f), Vector(0.0f, -t, 0.0f));
    loop->addPoint(Vector(0.0f, -r, 0.0f), Vector(t, 0.0f, 0.0f));
    // Closing makes the last point lead back to the first, so the four points form one circle.
    loop->closePath();
    WaveSpawn::toPathLayer(loop);
    return loop;
}

DummyEnemy* znc2Dummy() {
    DummyEnemy* d = WaveSpawn::enemy<DummyEnemy>(kZnc2Function);
    WaveSpawn::toEnemyLayer(d);
    return d;
}

GroupFirstN* oneAtATime() {
    // A first-N group of size one, so only one of its members is let in at a time.
    GroupFirstN* g = WaveSpawn::spawn<GroupFirstN>(kZnc2Function, [](GroupFirstN* f) { f->construct(1); });
    WaveSpawn::toEnemyLayer(g);
    return g;
}

GroupDelay* znc2Train(GroupFirstN* holder) {
    // Each train is a delay group added to the holder, so the holder releases whole trains one
    // after another.
    GroupDelay* train = WaveSpawn::spawn<GroupDelay>(kZnc2Function, [](GroupDelay* g) { g->construct(1.0, 0.25, 0.25); });
    holder->sendAddMember(train);
    return train;
}

// A place on the loop, `param` past its phase, round the anchor; blended in at `blendSpeed`.
NavMotionPathPoint* onLoop(PathWalker* loop, float param, GameObject* anchor, float blendSpeed, double seconds) {
    // The place is the loop point at param, offset to the anchor; blend mode 1 at blendSpeed eases
    // the member onto it, and the motion lasts `seconds`.
    NavMotionPathPoint* place =
        WaveSpawn::spawn<NavMotionPathPoint>(kZnc2Function, [&](NavMotionPathPoint* p) { p->setPath(loop, param); });
    place->setAnchor(anchor);
    place->setBlend(1, blendSpeed);
    place->setDuration(seconds);
    return place;
}
}  // namespace

WaveZoravarsNChicks2::WaveZoravarsNChicks2() { introText2 = TXT_WAVEZORAVARSNCHICKS; }

void WaveZoravarsNChicks2::local_preCreateWave() {
    Wave::local_preCreateWave();
    // Set after the base call, so this is the value left in place when the wave is created.
    playfieldScale = 1.5f;
}

void WaveZoravarsNChicks2::local_createWave() {
    // Both loops serve every column. The small loop (radius 100) carries chickens at a quarter lap
    // a second. The large loop (radius 150) carries chicks the other way, started half a turn
    // round.
    PathWalker* smallLoop = znc2Loop(100.0f, 0.25f, 0.0f);
    PathWalker* largeLoop = znc2Loop(150.0f, -0.25f, QEL_PI);

    float hw = 0.0f, hh = 0.0f;
    DummyEnemy* wanderers[kColumns] = {};
    DummyEnemy* frames[kColumns] = {};
    for (int32_t c = 0; c < kColumns; ++c) {
        playfieldHalves(hw, hh);
        const float t = static_cast<float>(c) * 0.5f;
        // t is 0, 0.5 and 1 by column, so x is -hw/2, 0 and hw/2: the middle of the left half, the
        // centre and the middle of the right half.
        const float x = -hw * 0.5f + t * hw;
        wanderers[c] = znc2Dummy();
        wanderers[c]->navigator->setLoop(2);
        wanderers[c]->navigator->jumpTo(nullptr, Vector(x, 0.0f, 0.0f), 0.0f, 0.0f);
        // across is -0.5, 0 or 0.5, and the bounds passed lie 0.25 either side of it, e.g. -0.75
        // to -0.25 for the left column; neighbouring ranges touch but do not overlap.
        const float across = x / hw;
        wanderers[c]->navigator->addMotion(
            WaveSpawn::randomPoint(kZnc2Function, 100.0f, across - 0.25f, 0.8f, across + 0.25f, -0.2f, 200.0f));
        // Loops anchored here follow the wanderer without turning with it.
        frames[c] = znc2Dummy();
        frames[c]->navigator->setOrientationMode(0);
        // The zero offset puts the frame on the wanderer; loop motions use the frame as their
        // anchor.
        frames[c]->navigator->jumpTo(wanderers[c], Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
    }

    // One group is shared by all columns, so only one chick train is in play at a time.
    GroupFirstN* chickGroup = oneAtATime();
    for (int32_t d = 0; d < kTrains; ++d) {
        GroupDelay* train = znc2Train(chickGroup);
        for (int32_t n = 0; n < kChicksPerTrain; ++n) {
            Chick* chick = WaveSpawn::enemy<Chick>(kZnc2Function);
            train->sendAddMember(chick);
            playfieldHalves(hw, hh);
            // Every chick starts at the centre, at 1.15 times the half height, before its first
            // motion blends it onto the loop.
            chick->navigator->jumpTo(nullptr, Vector(0.0f, static_cast<float>(static_cast<double>(hh) * 1.15), 0.0f), 0.0f, 0.0f);
            chick->navigator->setLoop(2);
            // Chick n sits 0.1 further along the loop than the one before, from 0 up to 3.1 for
            // chick 31, so the train strings out along the loop.
            const float param = static_cast<float>(static_cast<double>(n) * 0.1);
            // One five-second motion per column frame is added in column order, so each chick
            // visits the left, middle and right anchors in turn.
            for (int32_t c = 0; c < kColumns; ++c) chick->navigator->addMotion(onLoop(largeLoop, param, frames[c], 0.25f, 5.0));
        }
    }

    for (int32_t c = 0; c < kColumns; ++c) {
        const float t = static_cast<float>(c) * 0.5f;
        // Each column has its own chicken group, so the three columns release their trains
        // independently.
        GroupFirstN* chickens = oneAtATime();
        for (int32_t e = 0; e < kTrains; ++e) {
            GroupDelay* train = znc2Train(chickens);
            for (int32_t n = 0; n < kChickensPerTrain; ++n) {
                Devirov* chicken = WaveSpawn::enemy<Devirov>(kZnc2Function);
                train->sendAddMember(chicken);
                // Frames count down from 0: column 2, train 1, chicken 9 gives -8 - 2 - 9 = -19.
                chicken->setSkinStyle(0, chickenFrame(c, e, n));
                chicken->setGazeMode(2);
                playfieldHalves(hw, hh);
                // Chickens wait higher than chicks and saucers: 1.15 × 1.1 = 1.265 times the half
                // height.
                const float y = static_cast<float>(static_cast<double>(hh) * 1.15 * 1.1);
                // -hw + t·2hw gives -hw, 0 and hw, over the left edge, the centre and the right
                // edge.
                chicken->navigator->jumpTo(nullptr, Vector(-hw + t * 2.0f * hw, y, 0.0f), 0.0f, 0.0f);
                // Negative params put chicken n 0.1 behind the one before on the small loop, so
                // the train follows its leader; the blend speed of 0.5 is twice the chicks'.
                chicken->navigator->addMotion(onLoop(smallLoop, -(static_cast<float>(n) * 0.1f), frames[c], 0.5f, 6.0));
            }
        }
        GroupFirstN* saucers = oneAtATime();
        // The saucers form a third group per column, separate from the chickens, and are let in
        // one at a time.
        for (int32_t s = 0; s < kSaucersPerColumn; ++s) {
            UfoSaucerChick* saucer = WaveSpawn::enemy<UfoSaucerChick>(kZnc2Function);
            saucers->sendAddMember(saucer);
            saucer->navigator->setOrientationMode(1);
            playfieldHalves(hw, hh);
            saucer->navigator->jumpTo(nullptr, Vector(-hw + t * 2.0f * hw, static_cast<float>(static_cast<double>(hh) * 1.15), 0.0f),
                                      0.0f, QEL_PI_2);
            // The ride point sits at zero offset on the wanderer itself rather than its frame, at
            // angle pi/2.
            NavMotionPoint* ride = WaveSpawn::point(kZnc2Function, Vector(0.0f, 0.0f, 0.0f), QEL_PI_2);
            ride->setBlend(6, 0.5f);
            ride->setAnchor(wanderers[c]);
            saucer->navigator->addMotion(ride);
        }
    }
}
