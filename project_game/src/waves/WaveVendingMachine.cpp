// WaveVendingMachine: the pacing anchor and its loop, then column by column a shaft (its still
// path, its group and its items with their two alternating slot motions) or a divider of blocks.
#include "WaveVendingMachine.h"

#include "BarrierB1.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "EnemyGroup.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveVendingMachine, L"_c7aabc93", 0xc7aabc93, Wave::staticClass(), (qelFactory<WaveVendingMachine, BasicLink>))

using WaveVendingMachineCreateCall = FormationWave::CreateWaveCall<0x6a3fa5dd>;
GAME_REGISTER_CALL(WaveVendingMachineCreateCall)

namespace {
constexpr const char* kVendingMachineFunction = "local_createWave";

// A shaft's item of the row wearing skin frame f: a chicken, or in any variant but the first a coin
// shell holding a metal chicken that roams the playfield once the shell breaks.
Enemy* shaftItem(int32_t variant, int32_t frame) {
    const char* fn = kVendingMachineFunction;
    if (variant == 0) {
        Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
        chicken->setSkinStyle(0, frame);
        chicken->setGazeMode(1);
        chicken->navigator->setOrientationMode(1);
        return chicken;
    }
    EggshellCoin* shell = WaveSpawn::spawn<EggshellCoin>(fn, [](EggshellCoin* e) { e->construct(0, 0.75f); });
    ZoravarMetal* metal = WaveSpawn::enemy<ZoravarMetal>(fn);
    shell->setContainedEnemy(metal);
    metal->setSkinStyle(1, frame);
    metal->setGazeMode(2);
    metal->navigator->setOrientationMode(1);
    FormationSpawn::roamWhenFreed(fn, metal);
    return shell;
}
}  // namespace

WaveVendingMachine::WaveVendingMachine() {
    introText2 = TXT_WAVEVENDINGMACHINE;
    bKillBonus = true;
}

float WaveVendingMachine::columnX(int32_t column) { return static_cast<float>(column) * 0.125f * 500.0f - 250.0f; }

void WaveVendingMachine::local_createWave() {
    const char* fn = kVendingMachineFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const double above = 1.15 * static_cast<double>(hh);

    // The anchor starts just above the top edge and eases onto its loop over the first lap.
    DummyEnemy* pace = WaveSpawn::enemy<DummyEnemy>(fn);
    WaveSpawn::toEnemyLayer(pace);
    pace->navigator->setOrientationMode(2);
    pace->navigator->setLoop(2);
    pace->navigator->jumpTo(nullptr, Vector(0.0f, static_cast<float>(above), 0.0f), 0.0f, 0.0f);
    NavMotionCurve* sway = WaveSpawn::curve(
        fn, true, 0.125f,
        {{Vector(100.0f, 0.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}, {Vector(-100.0f, 0.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}},
        true);
    sway->setBlend(3, 0.125f);
    pace->navigator->addMotion(sway);

    for (int32_t c = 0; c < COLUMNS; ++c) {
        const float x = columnX(c);
        const bool shaft = c % 2 == 0;
        const int32_t n = shaft ? SHAFT_ITEMS : DIVIDER_BLOCKS;
        PathWalker* column = nullptr;
        EnemyGroup* group = nullptr;
        if (shaft) {
            column = WaveSpawn::spawn<PathWalker>(fn, [](PathWalker* w) { w->setMotion(1, 0.0f, 0.0f); });
            WaveSpawn::toPathLayer(column);
            column->addPoint(Vector(x, FLOOR, 0.0f), Vector(0.0f, 1.0f, 0.0f));
            column->addPoint(Vector(x, FLOOR + SLOT_HEIGHT * static_cast<float>(n), 0.0f), Vector(0.0f, 1.0f, 0.0f));
            group = WaveSpawn::enemy<EnemyGroup>(fn);
            WaveSpawn::toEnemyLayer(group);
        }
        const float step = 1.0f / static_cast<float>(n);
        int32_t frame = 0;
        float h = FLOOR;
        for (int32_t r = 0; r < n; ++r) {
            if (shaft) {
                Enemy* item = shaftItem(variant, frame);
                group->sendAddMember(item);
                item->navigator->setLoop(2);
                // Dropped in from twice the anchor's start height; then the two slots take turns,
                // each counting the shaft's survivors anew.
                item->navigator->jumpTo(pace, Vector(x, static_cast<float>(2.0 * above), 0.0f), 0.0f, 0.0f);
                for (int32_t k = 0; k < 2; ++k) item->navigator->addMotion(FormationSpawn::slot(fn, column, 0.0f, step, 1.0f, 1.0, pace));
            } else {
                BarrierB1* block =
                    WaveSpawn::spawn<BarrierB1>(fn, [](BarrierB1* b) { b->construct(nullptr, 10.0f, 1.0f, 0.0f, 0.0f); });
                block->navigator->setOrientationMode(5);
                block->navigator->jumpTo(pace, Vector(x, h, 0.0f), 0.0f, 0.0f);
                block->setNonEssential();
                WaveSpawn::toEnemyLayer(block);
            }
            frame -= 2;
            h += 100.0f;
        }
    }
}
