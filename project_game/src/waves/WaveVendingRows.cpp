// WaveVendingRows: the pacing anchor, then row by row the still path, the queue and its sixteen
// members, each waiting at the side edge before it glides to its place.
#include "WaveVendingRows.h"

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "Chick.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupFirstN.h"
#include "QelMath.h"
#include "UfoSaucerZoravar.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveVendingRows, L"_2d9f52c9", 0x2d9f52c9, Wave::staticClass(), (qelFactory<WaveVendingRows, BasicLink>))

using WaveVendingRowsCreateCall = FormationWave::CreateWaveCall<0x5775f8d3>;
GAME_REGISTER_CALL(WaveVendingRowsCreateCall)

namespace {
constexpr const char* kVendingRowsFunction = "local_createWave";

// A block of the queue: optional, facing back along the row.
template <class Block>
Enemy* queueBlock() {
    Block* block = WaveSpawn::spawn<Block>(kVendingRowsFunction, [](Block* b) { b->construct(nullptr, 1.0f, 1.0f, 0.0f, QEL_PI); });
    block->setNonEssential();
    block->navigator->setOrientationMode(5);
    return block;
}

Devirov* queueChicken(bool metal, int32_t frame) {
    Devirov* chicken = metal ? WaveSpawn::enemy<ZoravarMetal>(kVendingRowsFunction) : WaveSpawn::enemy<Devirov>(kVendingRowsFunction);
    chicken->setSkinStyle(metal ? 1 : 0, frame);
    chicken->setGazeMode(2);
    return chicken;
}

// The member at place k of every queue: the groups of three grow stronger in any variant but the
// first, which starts one step lower.
Enemy* queueMember(int32_t k, bool firstVariant) {
    const char* fn = kVendingRowsFunction;
    switch (k) {
    case 3: return queueBlock<BarrierA1>();
    case 7: return queueBlock<BarrierA2>();
    case 11: return queueBlock<BarrierA3>();
    default: break;
    }
    if (k >= 12) return WaveSpawn::spawn<EggshellCoin>(fn, [](EggshellCoin* e) { e->construct(0, 0.75f); });
    const int32_t strength = k / 4 + (firstVariant ? 0 : 1);   // 0 chick, 1 chicken, 2 metal, 3 saucer
    switch (strength) {
    case 0: return WaveSpawn::enemy<Chick>(fn);
    case 1: return queueChicken(false, 32);
    case 2: return queueChicken(true, k);
    default: {
        UfoSaucerZoravar* saucer = WaveSpawn::enemy<UfoSaucerZoravar>(fn);
        saucer->navigator->setOrientationMode(2);
        return saucer;
    }
    }
}
}  // namespace

WaveVendingRows::WaveVendingRows() {
    introText2 = TXT_WAVEVENDINGROWS;
    bKillBonus = true;
}

float WaveVendingRows::rowY(int32_t row, float hh) {
    const float a = static_cast<float>(0.8 * static_cast<double>(hh));
    return a - a * (static_cast<float>(row) * 0.25f);
}

float WaveVendingRows::farEndX(int32_t row, float hw) {
    const double s = side(row);
    return static_cast<float>(-0.8 * s * hw + 0.0625 * s * hw);
}

float WaveVendingRows::entryEndX(int32_t row, float hw) {
    const double s = side(row);
    return static_cast<float>(0.8 * s * hw + 0.0625 * s * hw);
}

void WaveVendingRows::local_createWave() {
    const char* fn = kVendingRowsFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    DummyEnemy* pace = WaveSpawn::swayingMaster<DummyEnemy>(
        fn, 0.125f, {{Vector(25.0f, 0.0f, 0.0f), Vector(0.0f, -25.0f, 0.0f)}, {Vector(-25.0f, 0.0f, 0.0f), Vector(0.0f, -25.0f, 0.0f)}},
        4);
    const float step = 1.0f / static_cast<float>(IN_PLAY);
    for (int32_t r = 0; r < ROWS; ++r) {
        const float s = side(r);
        const float y = rowY(r, hh);
        PathWalker* row = WaveSpawn::spawn<PathWalker>(fn, [&](PathWalker* w) { w->setMotion(1, 0.0f, QEL_PI - s * QEL_PI / 2.0f); });
        WaveSpawn::toPathLayer(row);
        row->addPoint(Vector(farEndX(r, hw), y, 0.0f), Vector(1.0f, 0.0f, 0.0f));
        row->addPoint(Vector(entryEndX(r, hw), y, 0.0f), Vector(1.0f, 0.0f, 0.0f));
        GroupFirstN* queue = WaveSpawn::spawn<GroupFirstN>(fn, [](GroupFirstN* g) { g->construct(IN_PLAY); });
        WaveSpawn::toEnemyLayer(queue);
        for (int32_t k = 0; k < QUEUE; ++k) {
            Enemy* member = queueMember(k, variant == 0);
            queue->sendAddMember(member);
            Navigator* nav = member->navigator.get();
            // The entry point and its pause go once; then the two places take turns for good,
            // each counting the members in play anew.
            nav->setLoop(3);
            nav->jumpTo(nullptr, Vector(static_cast<float>(1.1 * s * hw), y, 0.0f), 0.0f, s * QEL_PI / 2.0f + QEL_PI / 2.0f);
            nav->addMotion(WaveSpawn::wait(fn, 2.0));
            for (int32_t m = 0; m < 2; ++m) nav->addMotion(FormationSpawn::slot(fn, row, 0.0f, step, 0.5f, 2.0, pace));
        }
    }
}
