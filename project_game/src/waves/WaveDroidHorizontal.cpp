// WaveDroidHorizontal: the release group, each train's shared draws, its members and their lane.
#include "WaveDroidHorizontal.h"

#include "DroidTrain.h"
#include "GameController.h"
#include "GameText.h"
#include "GroupCountLimit.h"
#include "GroupDelay.h"
#include "SteppedLane.h"
#include "WaveEnemyCrossing.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveDroidHorizontal, L"_bb5fa7af", 0xbb5fa7af, Wave::staticClass(), (qelFactory<WaveDroidHorizontal, BasicLink>))

namespace {
constexpr const char* kDroidHorizontalFunction = "local_createWave";
}

WaveDroidHorizontal::WaveDroidHorizontal() {
    bKillBonus = true;
    introText2 = TXT_WAVEDROIDHORIZONTAL;
}

void WaveDroidHorizontal::local_preCreateWave() {
    Wave::local_preCreateWave();
    if (variant == 0) controller()->showSpeechBubble(TXT_BUBBLEGALAXY1, UString(), 0.0);
    // Variants other than 0 and 1 show no bubble.
    if (variant == 1) controller()->showSpeechBubble(TXT_BUBBLEGALAXY6, UString(), 0.0);
}

void WaveDroidHorizontal::local_endWave() {
    Wave::local_endWave();
    if (variant == 0) controller()->showSpeechBubble(TXT_BUBBLECANDY, UString(), 0.0);
}

void WaveDroidHorizontal::local_createWave() {
    const char* f = kDroidHorizontalFunction;
    NetRandom& shared = THEROLE->netRandom;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(f, [](GroupDelay* g) { g->construct(0.0, 4.0, 4.0); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t k = 0; k < kTrains; ++k) {
        // The train's limit is variant + 1: one death brings a variant 0 train down, and two
        // deaths bring down a variant 1 train.
        GroupCountLimit* train = WaveSpawn::spawn<GroupCountLimit>(f, [&](GroupCountLimit* g) { g->setLimit(variant + 1); });
        release->sendAddMember(train);
        // The stepped lane is drawn in every variant, so the draws after it agree across variants.
        const SteppedLane lane = SteppedLane::draw(shared, hw, hh);
        const int32_t length = shared.getI(7) + 3;
        // The crossing is picked by train index k, and its side s sets the direction of travel.
        const WaveEnemyCrossing::Crossing c = WaveEnemyCrossing::crossing(k, lane.column, lane.entryY, lane.exitY, hw);
        const float s = c.side;
        // Each call of this lambda builds a new curve, so no two members share one motion object.
        auto lanePath = [&] {
            NavMotionCurve* path = WaveSpawn::spawn<NavMotionCurve>(f, [](NavMotionCurve* m) { m->setSpeed(false, 80.0f); });
            path->setPathStyle(2);
            if (variant == 0) {
                const Vector tangent(200.0f * s, 0.0f, 0.0f);
                path->addPoint(Vector(-1.1f * hw * s, lane.entryY, 0.0f), 0.0f, tangent, 0.0f);
                // The level lane runs at entryY from -1.1 half-widths times s to +1.1 half-widths
                // times s, so s = 1 goes left to right.
                path->addPoint(Vector(1.1f * hw * s, lane.entryY, 0.0f), 0.0f, tangent, 0.0f);
            } else {
                const Vector tangent(100.0f * s, 0.0f, 0.0f);
                // The stepped lane takes its points from the crossing, with half the tangent
                // length of the level lane.
                for (const Vector& p : c.points) path->addPoint(p, 0.0f, tangent, 0.0f);
            }
            return path;
        };
        for (int32_t m = 0; m < length; ++m) {
            const bool closing = m == length - 1 && variant > 0;
            // A train is led by a droid and followed by bubbles. Only variants above 0 close it
            // with a second droid; for example, length 3 in variant 1 gives droid, bubble, droid.
            const DroidTrain::Kind kind = m == 0 || closing ? DroidTrain::DROID_A : DroidTrain::BUBBLE;
            DroidTrain::member(f, train, kind, DroidTrain::waitBefore(kMemberGap, m, closing), lanePath);
        }
    }
}
