// WaveZoravarsNChicks: the shared loop, the wanderers with their frame anchors, then per column
// its chick trains and its chickens.
#include "WaveZoravarsNChicks.h"

#include "Chick.h"
#include "Devirov.h"
#include "FormationSpawn.h"
#include "GameCall.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "QelMath.h"

QEL_IMPLEMENT_CLASS(WaveZoravarsNChicks, L"_b8f6865e", 0xb8f6865e, Wave::staticClass(), (qelFactory<WaveZoravarsNChicks, BasicLink>))

// The class's own creation call; the controller sends the base's, which reaches the override.
using RpcZoravarsNChicksCreate = GameCall<0x18cab748, 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcZoravarsNChicksCreate)

namespace {
// Tag passed to every spawn and motion of this wave.
constexpr const char* kZoravarsNChicksFunction = "local_createWave";
}

WaveZoravarsNChicks::WaveZoravarsNChicks() { introText2 = TXT_WAVEZORAVARSNCHICKS; }

// Columns sit a quarter width apart from -w/4: with w = 1000 they are at -250, 0, 250 for c = 0,
// 1, 2.
float WaveZoravarsNChicks::columnX(int32_t c, float w) { return -w / 4.0f + static_cast<float>(c) * 0.5f * w / 2.0f; }

// The waiting x steps half a width per column from the left edge. With w = 1000 and h = 800 the
// points are (-500, 460), (0, 460) and (500, 460), at 0.575 of the height.
Vector WaveZoravarsNChicks::waitingPoint(int32_t c, float w, float h) {
    const float t = static_cast<float>(c) * 0.5f;
    return Vector(-w / 2.0f + t * w, static_cast<float>(static_cast<double>(h) / 2.0 * 1.15), 0.0f);
}

void WaveZoravarsNChicks::local_createWave() {
    const char* fn = kZoravarsNChicksFunction;
    // One loop path serves every column. Each chick's motion is anchored to its column's frame, so
    // the same shape circles at different places.
    PathWalker* loop = FormationSpawn::roundLoop(fn, kLoopRadius, 0.5f, 0.0f);

    DummyEnemy* wanderers[kColumns];
    DummyEnemy* frames[kColumns];
    for (int32_t c = 0; c < kColumns; ++c) {
        PlayRect r = controller()->getPlayfieldRect();
        const float x = columnX(c, r.right - r.left);
        DummyEnemy* wanderer = WaveSpawn::enemy<DummyEnemy>(fn);
        WaveSpawn::toEnemyLayer(wanderer);
        wanderer->navigator->setLoop(2);
        wanderer->navigator->jumpTo(nullptr, Vector(x, 0.0f, 0.0f), 0.0f, 0.0f);
        r = controller()->getPlayfieldRect();
        // x as a fraction of the half width: x = -250 with w = 1000 gives -0.5, so this wanderer
        // roams between -0.75 and -0.25.
        const float across = x / ((r.right - r.left) / 2.0f);
        wanderer->navigator->addMotion(FormationSpawn::roaming(fn, across - 0.25f, 0.8f, across + 0.25f, 0.0f));
        wanderers[c] = wanderer;
        // Follows the wanderer without turning, so the chicks' loop keeps its orientation.
        DummyEnemy* frame = WaveSpawn::enemy<DummyEnemy>(fn);
        WaveSpawn::toEnemyLayer(frame);
        frame->navigator->setOrientationMode(0);
        frame->navigator->jumpTo(wanderer, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
        frames[c] = frame;
    }

    for (int32_t c = 0; c < kColumns; ++c) {
        // With 1, a column's trains come one at a time.
        GroupFirstN* trains = WaveSpawn::spawn<GroupFirstN>(fn, [](GroupFirstN* g) { g->construct(1); });
        WaveSpawn::toEnemyLayer(trains);
        for (int32_t d = 0; d < kTrains; ++d) {
            // Chicks in a train are handed out with the 1.0, 0.25, 0.25 timing.
            GroupDelay* train = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(1.0, 0.25, 0.25); });
            trains->sendAddMember(train);
            for (int32_t n = 0; n < kChicksPerTrain; ++n) {
                Chick* chick = WaveSpawn::enemy<Chick>(fn);
                train->sendAddMember(chick);
                const PlayRect r = controller()->getPlayfieldRect();
                chick->navigator->jumpTo(nullptr, waitingPoint(c, r.right - r.left, r.top - r.bottom), 0.0f, 0.0f);
                NavMotionPathPoint* circle =
                    FormationSpawn::pathPoint(fn, loop, -static_cast<float>(static_cast<double>(n) * 0.1));
                // The frame follows the wanderer without turning, so the loop moves with the
                // column but keeps its orientation.
                circle->setAnchor(frames[c]);
                circle->setBlend(1, 0.5f);
                circle->setDuration(6.0);
                chick->navigator->addMotion(circle);
            }
        }
        // With 1, a column's chickens come one at a time, each a separate group from the chick
        // trains.
        GroupFirstN* chickens = WaveSpawn::spawn<GroupFirstN>(fn, [](GroupFirstN* g) { g->construct(1); });
        WaveSpawn::toEnemyLayer(chickens);
        for (int32_t k = 0; k < kChickens; ++k) {
            Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
            chickens->sendAddMember(chicken);
            chicken->setSkinStyle(0, chickenFrame(k));
            chicken->setGazeMode(2);
            chicken->navigator->setOrientationMode(1);
            const PlayRect r = controller()->getPlayfieldRect();
            chicken->navigator->jumpTo(nullptr, waitingPoint(c, r.right - r.left, r.top - r.bottom), 0.0f, QEL_PI_2);
            NavMotionPoint* ride = WaveSpawn::point(fn, Vector(0.0f, 0.0f, 0.0f), QEL_PI_2);
            ride->setBlend(6, 0.5f);
            ride->setAnchor(wanderers[c]);
            chicken->navigator->addMotion(ride);
        }
    }
}
