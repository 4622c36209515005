// WaveDroidRows: the swaying anchor, the four lanes and their droids.
#include "WaveDroidRows.h"

#include "DroidA.h"
#include "DroidB.h"
#include "DummyEnemy.h"
#include "GameController.h"
#include "GameText.h"
#include "NavMotionPathPoint.h"
#include "PathWalker.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveDroidRows, L"_1976ae30", 0x1976ae30, Wave::staticClass(), (qelFactory<WaveDroidRows, BasicLink>))

namespace {
constexpr const char* kDroidRowsFunction = "local_createWave";
}

WaveDroidRows::WaveDroidRows() { introText2 = TXT_WAVEDROIDROWS; }

void WaveDroidRows::local_preCreateWave() {
    Wave::local_preCreateWave();
    controller()->showSpeechBubble(TXT_BUBBLEGALAXY5, UString(), 0.0);
}

void WaveDroidRows::local_createWave() {
    const char* f = kDroidRowsFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    DummyEnemy* anchor = WaveSpawn::enemy<DummyEnemy>(f);
    WaveSpawn::toEnemyLayer(anchor);
    anchor->navigator->setOrientationMode(4);
    anchor->navigator->setLoop(2);
    // The anchor starts 1.15 half-heights up, above the playfield, and every droid's place is
    // measured from it.
    anchor->navigator->jumpTo(nullptr, Vector(0.0f, 1.15f * hh, 0.0f), 0.0f, 0.0f);
    NavMotionCurve* sway = WaveSpawn::curve(f, true, 0.125f,
                                            {{Vector(100.0f, 0.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)},
                                             {Vector(-100.0f, 0.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}},
                                            true);
    // The sway is a closed curve through x = ±100 with downward tangents at both points, and it
    // runs at speed 0.125.
    sway->setBlend(3, 0.125f);
    anchor->navigator->addMotion(sway);

    for (int32_t j = 0; j < kRows; ++j) {
        // The lane heights are fixed and not scaled by the playfield: 220, about 153.3, about 86.7
        // and 20.
        const float y = 220.0f - 200.0f * static_cast<float>(j) / 3.0f;
        const float s = j % 2 == 0 ? 1.0f : -1.0f;
        PathWalker* lane = WaveSpawn::spawn<PathWalker>(f, [](PathWalker* w) { w->setMotion(1, 0.1f, 0.0f); });
        WaveSpawn::toPathLayer(lane);
        lane->setLoop(true);
        const Vector tangent(100.0f * s, 0.0f, 0.0f);
        lane->addPoint(Vector(-1.5f * hw * s, y, 0.0f), tangent);
        // Each lane spans 1.5 half-widths either side of the centre. Its direction flips with s,
        // so neighbouring rows scroll opposite ways.
        lane->addPoint(Vector(1.5f * hw * s, y, 0.0f), tangent);
        for (int32_t i = 0; i < kPlaces; ++i) {
            // Only row 0 uses DroidB, at the even places, which makes four of the thirty-two.
            Enemy* droid = j == 0 && i % 2 == 0 ? static_cast<Enemy*>(WaveSpawn::enemy<DroidB>(f))
                                                : static_cast<Enemy*>(WaveSpawn::enemy<DroidA>(f));
            WaveSpawn::toEnemyLayer(droid);
            droid->navigator->setOrientationMode(0);
            NavMotionPathPoint* place = WaveSpawn::spawn<NavMotionPathPoint>(
                f, [&](NavMotionPathPoint* m) { m->setPath(lane, static_cast<float>(i) * 0.125f); });
            // The place is hung from the anchor, so the whole lane moves down and sways with the
            // anchor.
            place->setAnchor(anchor);
            droid->navigator->addMotion(place);
        }
    }
}
