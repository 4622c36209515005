// WaveCircus: the two loops, the six anchors, the release group and the trains.
#include "WaveCircus.h"

#include <cmath>

#include "Chick.h"
#include "Devirov.h"
#include "FormationSpawn.h"
#include "GameCall.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "NavMotionRemove.h"
#include "QelMath.h"

// Registers the class with Wave as its base and a factory.
QEL_IMPLEMENT_CLASS(WaveCircus, L"_6bc6225c", 0x6bc6225c, Wave::staticClass(), (qelFactory<WaveCircus, BasicLink>))

// The class's own creation call; the controller sends the base's, which reaches the override.
using RpcWaveCircusCreate = GameCall<0xce379806, 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcWaveCircusCreate)

namespace {
constexpr const char* kWaveCircusFunction = "local_createWave";
}

WaveCircus::WaveCircus() {
    introText2 = TXT_WAVECIRCUS;
    // This wave turns on the kill bonus, which members removed at the exit cost.
    bKillBonus = true;
}

// Where anchor k of a row sits, from t = 0, 0.5, 1: row 0 runs left to right and row 1 mirrors it,
// with the cosine giving the opposite swing. For example, with w 800 and h 600, row 0 is (-200,
// 135), (0, 15), (200, 135) and row 1 is (200, 15), (0, 135), (-200, 15).
Vector WaveCircus::anchorPoint(int32_t row, int32_t k, float w, float h) {
    const float t = static_cast<float>(k) * 0.5f;
    const float sigma = row == 0 ? 1.0f : -1.0f;
    const float x = sigma * (-w / 4.0f + t * w / 2.0f);
    const float y = h / 8.0f + 60.0f * std::cos(2.0f * QEL_PI * t + QEL_PI * static_cast<float>(row));
    return Vector(x, y, 0.0f);
}

// The offset is m tenths of a lap, negative on side 0 and positive on side 1; for example, m = 3
// gives -0.3 on side 0 and 0.3 on side 1.
float WaveCircus::memberOffset(int32_t side, int32_t m) {
    const double sigma = side == 0 ? 1.0 : -1.0;
    // Members m and m + 10 differ by one whole lap: they share a point of the loop and only
    // their release times keep them apart.
    return static_cast<float>(static_cast<double>(static_cast<float>(m)) * 0.1 * -sigma);
}

void WaveCircus::local_createWave() {
    const char* fn = kWaveCircusFunction;
    PathWalker* loops[2];
    // Loop 0 turns at +0.4 laps a second from phase 0; loop 1 turns at -0.4 laps a second from
    // phase pi.
    for (int32_t j = 0; j < 2; ++j)
        loops[j] = FormationSpawn::roundLoop(fn, kLoopRadius, j == 0 ? kLapsPerSecond : -kLapsPerSecond, j == 0 ? 0.0f : QEL_PI);

    DummyEnemy* anchors[2][3];
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t k = 0; k < 3; ++k) {
            const PlayRect r = controller()->getPlayfieldRect();
            // Width and height come from the rect read just above, so each anchor uses the current
            // playfield size.
            anchors[row][k] = FormationSpawn::anchor(fn, nullptr, anchorPoint(row, k, r.right - r.left, r.top - r.bottom));
        }

    // The trains are added in order, one for side 0 and then one for side 1 in each repeat, and
    // this group is constructed with 2.
    GroupFirstN* twoAtATime = WaveSpawn::spawn<GroupFirstN>(fn, [](GroupFirstN* g) { g->construct(2); });
    WaveSpawn::toEnemyLayer(twoAtATime);

    // kTrains / 2 = 3 repeats of two sides give the six trains.
    for (int32_t repeat = 0; repeat < kTrains / 2; ++repeat) {
        for (int32_t side = 0; side < 2; ++side) {
            const float sigma = side == 0 ? 1.0f : -1.0f;
            GroupDelay* train = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(0.0, kReleaseGap, kReleaseGap); });
            twoAtATime->sendAddMember(train);
            // The draw sets the train's length; for example, a draw of 5 gives 13 members, the
            // leader and 12 chicks.
            const int32_t n = 8 + THEROLE->netRandom.getI(13);
            for (int32_t m = 0; m < n; ++m) {
                Enemy* member = nullptr;
                // Member 0 is the chicken that leads the train; the rest are chicks.
                if (m == 0) {
                    Devirov* leader = WaveSpawn::enemy<Devirov>(fn);
                    leader->setSkinStyle(0, 0);
                    leader->setGazeMode(2);
                    member = leader;
                } else {
                    member = WaveSpawn::enemy<Chick>(fn);
                }
                train->sendAddMember(member);
                PlayRect r = controller()->getPlayfieldRect();
                // Members start 10 % beyond the half width, on the side opposite sigma; with w
                // 800, side 0 starts at (-440, -100) and side 1 at (440, 100).
                const float entryX = static_cast<float>(static_cast<double>(r.right - r.left) / 2.0 * 1.1 * -sigma);
                member->navigator->jumpTo(nullptr, Vector(entryX, -100.0f * sigma, 0.0f), 0.0f, 0.0f);
                const float p = memberOffset(side, m);
                // Three circling motions on the side's loop, one for each of that side's anchors
                // in order, 4 s each, at the member's own offset.
                for (int32_t k = 0; k < 3; ++k) {
                    NavMotionPathPoint* circle = FormationSpawn::pathPoint(fn, loops[side], p);
                    circle->setAnchor(anchors[side][k]);
                    circle->setBlend(1, 0.3f);
                    circle->setDuration(kSecondsPerMotion);
                    member->navigator->addMotion(circle);
                }
                r = controller()->getPlayfieldRect();
                // The exit lies on the far side; with w 800, side 0 leaves at (440, -100).
                const float exitX = sigma * 0.55f * (r.right - r.left);
                NavMotionPoint* exit = WaveSpawn::point(fn, Vector(exitX, -100.0f * sigma, 0.0f), 0.0f);
                exit->setBlend(1, 0.3f);
                exit->setDuration(kSecondsPerMotion);
                member->navigator->addMotion(exit);
                // The remove motion comes last, so a member still alive after the 3 × 4 s of
                // circling and the 4 s exit is taken away.
                member->navigator->addMotion(FormationSpawn::registeredOnly<NavMotionRemove>(fn));
            }
        }
    }
}
