// WaveClassic2Squares: the release group, then each column group with its flight and its chicks.
#include "WaveClassic2Squares.h"

#include "Chick.h"
#include "EnemyGroup.h"
#include "GroupDelay.h"
#include "WaveSpawn.h"

// Registers the class with Wave as its base and a factory.
QEL_IMPLEMENT_CLASS(WaveClassic2Squares, L"_644c948b", 0x644c948b, Wave::staticClass(), (qelFactory<WaveClassic2Squares, BasicLink>))

namespace {
constexpr const char* kWaveClassic2SquaresFunction = "local_createWave";
}

WaveClassic2Squares::WaveClassic2Squares() = default;

// Even groups are on the +1 side and odd groups on -1, so groups come in mirrored pairs.
float WaveClassic2Squares::side(int32_t group) { return group % 2 == 0 ? 1.0f : -1.0f; }

// Integer group / 2 runs 0 to 5 over 11, so the columns fill from the edges inward; with hw 400,
// group 0 stands at -320, group 1 at +320 and group 10 at about -29.
float WaveClassic2Squares::columnX(int32_t group, float hw) {
    return side(group) * (-0.8f * hw + 1.6f * hw * static_cast<float>(group / 2) / 11.0f);
}

void WaveClassic2Squares::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // Columns are let out 0.1 s apart, in loop order.
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(kWaveClassic2SquaresFunction, [](GroupDelay* g) { g->construct(0.0, 0.1, 0.1); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t i = 0; i < 12; ++i) {
        EnemyGroup* column = WaveSpawn::enemy<EnemyGroup>(kWaveClassic2SquaresFunction);
        release->sendAddMember(column);
        const float s = side(i);
        // Each column dives from 1.15 half heights at the top centre to its column's x at 0.25
        // half heights, arriving with a sideways tangent against its side.
        NavMotionCurve* flight = WaveSpawn::curve(
            kWaveClassic2SquaresFunction, true, 0.35f,
            {{Vector(0.0f, 1.15f * hh, 0.0f), Vector(0.0f, -0.5f * hh, 0.0f)},
             {Vector(columnX(i, hw), 0.25f * hh, 0.0f), Vector(-0.5f * s * hw, 0.0f, 0.0f)}});
        flight->setEaseStyle(6);
        column->navigator->addMotion(flight);
        for (int32_t j = 0; j < 8; ++j) {
            Chick* chick = WaveSpawn::enemy<Chick>(kWaveClassic2SquaresFunction);
            column->sendAddMember(chick);
            chick->navigator->setOrientationMode(1);
            // The column stands in the group's own frame, so it turns with the group's heading.
            chick->navigator->jumpTo(nullptr, Vector(j % 2 == 1 ? 20.0f : 0.0f, -0.5f * hh + hh * j / 7.0f, 0.0f), 0.0f,
                                     0.0f);
            NavMotionLissajous* wobble = WaveSpawn::lissajous(kWaveClassic2SquaresFunction, 10.0f, 0.25f, 0.0f, 0.0f);
            // The wobble is anchored on the column, so it stays on top of the column's flight.
            wobble->setAnchor(column);
            chick->navigator->addMotion(wobble);
        }
    }
}
