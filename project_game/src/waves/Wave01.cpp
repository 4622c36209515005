// Wave01: the swaying master anchor, then per column its anchor and its four chickens.
#include "Wave01.h"

#include "Devirov.h"
#include "FormationSpawn.h"
#include "GameCall.h"
#include "QelMath.h"

// Registers the class under its id with Wave as its base, which lets the registry make this wave
// by that id.
QEL_IMPLEMENT_CLASS(Wave01, L"_d20e8054", 0xd20e8054, Wave::staticClass(), (qelFactory<Wave01, BasicLink>))

// The class's own preparation and creation calls; the controller sends the base's, which reach
// the overrides.
using RpcWave01Prepare = GameCall<0x109119c5, 3, &Wave::local_preCreateWaveCall>;
using RpcWave01Create = GameCall<0x353c78fe, 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcWave01Prepare)
GAME_REGISTER_CALL(RpcWave01Create)

namespace {
constexpr const char* kWave01Function = "local_createWave";
}

void Wave01::local_preCreateWave() {
    Wave::local_preCreateWave();
    // Set after the base preparation, so the scale stays 1 whatever value the base step leaves.
    playfieldScale = 1.0f;
}

void Wave01::local_createWave() {
    const char* fn = kWave01Function;
    DummyEnemy* master = WaveSpawn::enemy<DummyEnemy>(fn);
    WaveSpawn::toEnemyLayer(master);
    master->navigator->setOrientationMode(4);
    master->navigator->setLoop(1);
    // The master's loop runs between (100, 0) and (-100, 0), with both tangents pointing straight
    // down; every column is placed relative to the master, so the whole grid sways with it.
    master->navigator->addMotion(WaveSpawn::curve(
        fn, true, 0.125f,
        {{Vector(100.0f, 0.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}, {Vector(-100.0f, 0.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}},
        true));
    for (int32_t f = 0; f < kColumns; ++f) {
        const float x = columnX(f);
        DummyEnemy* column = WaveSpawn::enemy<DummyEnemy>(fn);
        WaveSpawn::toEnemyLayer(column);
        column->navigator->setOrientationMode(5);
        // Column offsets run from columnX(0) = -250 to columnX(7) = 250, about 71.4 apart.
        column->navigator->jumpTo(master, Vector(x, 0.0f, 0.0f), 0.0f, 0.0f);
        for (int32_t i = 0; i < kRows; ++i) {
            Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
            WaveSpawn::toEnemyLayer(chicken);
            // 8 * f + i gives each chicken its own style, because i stays below 4, which is less
            // than 8. For example, column 1, row 2 gets 10.
            chicken->setSkinStyle(0, 8 * f + i);
            chicken->setGazeMode(2);
            chicken->navigator->setOrientationMode(1);
            const float y = rowY(i);
            const PlayRect r = controller()->getPlayfieldRect();
            // This is the row height plus 1.15 times half the playfield's height. For example, a
            // 600-high playfield and y = 220 give 220 + 345 = 565, above the top edge.
            const float above = static_cast<float>(static_cast<double>(y) + 1.15 * static_cast<double>(r.top - r.bottom) / 2.0);
            NavMotionCurve* swoop = WaveSpawn::curve(
                fn, true, 0.25f, {{Vector(2.0f * x, above, 0.0f), Vector(0.0f, -300.0f, 0.0f)}, {Vector(0.0f, y, 0.0f), Vector(0.0f, 300.0f, 0.0f)}});
            // The swoop is anchored to the column, so its end point (0, y) is the chicken's slot
            // under that column as the column sways.
            swoop->setAnchor(column);
            chicken->navigator->addMotion(swoop);
        }
    }
}
