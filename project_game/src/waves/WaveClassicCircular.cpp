// WaveClassicCircular: the anchor, the release group and the members with their circling entry.
#include "WaveClassicCircular.h"

#include <cmath>

#include "Chick.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "QelMath.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveClassicCircular, L"_b3473d2a", 0xb3473d2a, Wave::staticClass(), (qelFactory<WaveClassicCircular, BasicLink>))

namespace {
constexpr const char* kWaveClassicCircularFunction = "local_createWave";
}

WaveClassicCircular::WaveClassicCircular() { introText2 = TXT_WAVECLASSICCIRCULAR; }

void WaveClassicCircular::local_preCreateWave() {
    Wave::local_preCreateWave();
    GameController* gc = controller();
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // Dividing by the controller's present scale gives the unscaled screen height, which is then
    // scaled by this wave's own playfieldScale. With hh 300 and both scales 1, screenH is 600 and
    // the ring centres 150 below the middle.
    const double screenH = 2.0 * hh / gc->playfieldScale;
    showZone(true, Vector(0.0f, static_cast<float>(-0.25 * screenH * playfieldScale), 0.0f), 0.0f, 100.0f);
}

void WaveClassicCircular::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    DummyEnemy* anchor = WaveSpawn::enemy<DummyEnemy>(kWaveClassicCircularFunction);
    WaveSpawn::toEnemyLayer(anchor);
    anchor->navigator->setOrientationMode(4);
    anchor->navigator->setLoop(1);
    // The anchor's closed curve is its only motion. Every member's final settle point is taken in
    // the anchor's frame, so the finished block follows this curve.
    anchor->navigator->addMotion(WaveSpawn::curve(
        kWaveClassicCircularFunction, true, 0.125f,
        {{Vector(100.0f, 50.0f, 0.0f), Vector(0.0f, -20.0f, 0.0f)}, {Vector(-100.0f, 50.0f, 0.0f), Vector(0.0f, 20.0f, 0.0f)}},
        true));
    // Members are added column by column, rows inside each column, so release starts with column 0
    // at x 250 and ends with column 7 at x -250.
    GroupDelay* group = WaveSpawn::spawn<GroupDelay>(kWaveClassicCircularFunction, [](GroupDelay* g) { g->construct(0.0, 0.1, 0.1); });
    WaveSpawn::toEnemyLayer(group);
    for (int32_t c = 0; c < 8; ++c) {
        const float x = 250.0f - 500.0f * c / 7.0f;
        for (int32_t r = 0; r < 5; ++r) {
            Enemy* member = nullptr;
            // The border of the 8 x 5 block is 16 chicks in rows 0 and 4 plus 6 in columns 0 and
            // 7. That leaves 18 chickens in the inner 6 x 3.
            if (c == 0 || c == 7 || r == 0 || r == 4) {
                member = WaveSpawn::enemy<Chick>(kWaveClassicCircularFunction);
            } else {
                Devirov* chicken = WaveSpawn::enemy<Devirov>(kWaveClassicCircularFunction);
                // Inner skins run from 7 (column 1, row 1) to 39 (column 6, row 3).
                chicken->setSkinStyle(0, 6 * c + r);
                chicken->setGazeMode(2);
                member = chicken;
            }
            group->sendAddMember(member);
            // Per-row offset of the entry loop: row 0 starts its entry at x -0.9 hw and row 3 at
            // 0.9 hw, and the side points shift outward with t.
            const float t = r / 3.0f;
            const Vector p1(-0.9f * hw + 1.8f * hw * t, 1.15f * hh, 0.0f);
            const Vector p2(0.8f * hw + 0.1f * hw * t, 0.0f, 0.0f);
            // The first tangent points from p1 straight at p2, which lies 1.15 hh lower, so each
            // member leaves the top heading for the right-hand side point.
            const float theta = std::atan2(-1.15f * hh, p2.x - p1.x);
            const Vector slot(x, 60.0f * r - 80.0f, 0.0f);
            // In absolute units the curve runs top, right side, bottom and left side, then rises
            // into the slot: one lap round the playfield before arrival.
            NavMotionCurve* entry = WaveSpawn::curve(
                kWaveClassicCircularFunction, true, 0.2f,
                {{p1, Vector(100.0f * std::cos(theta), 100.0f * std::sin(theta), 0.0f)},
                 {p2, Vector(0.0f, -100.0f, 0.0f)},
                 {Vector(0.0f, -0.9f * hh - 0.1f * hh * t, 0.0f), Vector(-300.0f, 0.0f, 0.0f)},
                 {Vector(-0.8f * hw - 0.1f * hw * t, 0.0f, 0.0f), Vector(0.0f, 200.0f, 0.0f)},
                 {slot, Vector(0.0f, 50.0f, 0.0f)}});
            entry->setDuration(3.0);
            member->navigator->addMotion(entry);
            // Same slot coordinates as the curve's end, but anchored, so the member blends from
            // where the absolute entry left it onto the moving block.
            NavMotionPoint* settle = WaveSpawn::point(kWaveClassicCircularFunction, slot, QEL_PI_2);
            settle->setBlend(6, 0.5f);
            settle->setAnchor(anchor);
            member->navigator->addMotion(settle);
        }
    }
}
