// WaveClassicFlag: the master anchor, the column anchors and the chicks, in that order per column.
#include "WaveClassicFlag.h"

#include "Chick.h"
#include "DummyEnemy.h"
#include "GameText.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveClassicFlag, L"_475f212f", 0x475f212f, Wave::staticClass(), (qelFactory<WaveClassicFlag, BasicLink>))

namespace {
constexpr const char* kWaveClassicFlagFunction = "local_createWave";
}

WaveClassicFlag::WaveClassicFlag() { introText2 = TXT_WAVECLASSICFLAG; }

// Column 0 is at -250 and column 7 at 250, about 71.4 apart.
float WaveClassicFlag::columnX(int32_t i) { return static_cast<float>(i) / 7.0f * 500.0f - 250.0f; }
float WaveClassicFlag::rowY(int32_t j) { return 160.0f - 50.0f * static_cast<float>(j); }

NavMotionCurve* WaveClassicFlag::flightToColumn(float x, float y, float hh, GameObject* column) {
    // Taken in the column anchor's frame, the start is 2x to the side and 1.15 hh above the hang
    // point. Column 0 therefore begins 500 further left than its own anchor, and the end tangent
    // keeps that sideways drift.
    NavMotionCurve* flight = WaveSpawn::curve(kWaveClassicFlagFunction, true, 0.25f,
                                              {{Vector(2.0f * x, y + 1.15f * hh, 0.0f), Vector(0.0f, -300.0f, 0.0f)},
                                               {Vector(0.0f, y, 0.0f), Vector(x, 300.0f, 0.0f)}});
    flight->setEaseStyle(3);
    flight->setAnchor(column);
    return flight;
}

void WaveClassicFlag::local_createWave() {
    GameController* gc = controller();
    gc->showSpeechBubble(TXT_BUBBLEFEATHERSFLY, UString(), 0.0);
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);

    // One master serves all eight columns. WaveClassicAttack also uses columnX, rowY and
    // flightToColumn, so changing them changes that wave as well.
    DummyEnemy* master = WaveSpawn::swayingMaster<DummyEnemy>(
        kWaveClassicFlagFunction, 0.0625f,
        {{Vector(100.0f, -10.0f, 0.0f), Vector(0.0f, 75.0f, 0.0f)}, {Vector(-100.0f, -10.0f, 0.0f), Vector(0.0f, -75.0f, 0.0f)}});

    for (int32_t i = 0; i < 8; ++i) {
        const float x = columnX(i);
        DummyEnemy* column = WaveSpawn::enemy<DummyEnemy>(kWaveClassicFlagFunction);
        WaveSpawn::toEnemyLayer(column);
        column->navigator->setOrientationMode(5);
        column->navigator->setLoop(3);
        // Each column anchor starts 25 above its place in the master's frame.
        column->navigator->jumpTo(master, Vector(x, 25.0f, 0.0f), 0.0f, 0.0f);
        // The wait staggers the columns: column 0 waits 0.25 s and column 7 waits 2.0 s, which
        // gives the quarter-second lag between neighbours.
        column->navigator->addMotion(WaveSpawn::wait(kWaveClassicFlagFunction, (i + 1) * 0.25));
        // Two one-second blends, down to -25 and back up to 25, make a two-second bob 50 high.
        for (float y : {-25.0f, 25.0f}) {
            NavMotionPoint* swing = WaveSpawn::point(kWaveClassicFlagFunction, Vector(x, y, 0.0f), 0.0f);
            swing->setBlend(6, 1.0f);
            swing->setDuration(1.0);
            swing->setAnchor(master);
            column->navigator->addMotion(swing);
        }
        for (int32_t j = 0; j < 3; ++j) {
            const float y = rowY(j);
            Chick* chick = WaveSpawn::enemy<Chick>(kWaveClassicFlagFunction);
            WaveSpawn::toEnemyLayer(chick);
            chick->navigator->setOrientationMode(1);
            // The chicks belong to no group; each reaches its column only through this anchored
            // flight.
            chick->navigator->addMotion(flightToColumn(x, y, hh, column));
        }
    }
}
