// WaveClassicAttack: the master anchor, then per column its diving anchor and its three queues.
#include "WaveClassicAttack.h"

#include "Chick.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "GameText.h"
#include "GroupFirstN.h"
#include "WaveClassicFlag.h"
#include "WaveSpawn.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveClassicAttack, L"_909d80ad", 0x909d80ad, Wave::staticClass(), (qelFactory<WaveClassicAttack, BasicLink>))

namespace {
constexpr const char* kWaveClassicAttackFunction = "local_createWave";
// The turn of each column in the dive order.
constexpr int32_t kDiveTurn[8] = {5, 2, 0, 4, 7, 3, 1, 6};

// A hold of the seconds, taken in the master's frame.
NavMotionWait* holdOn(DummyEnemy* master, double seconds) {
    NavMotionWait* hold = WaveSpawn::wait(kWaveClassicAttackFunction, seconds);
    hold->setAnchor(master);
    return hold;
}

// A blended move to the point, in the master's frame or absolute (no master).
NavMotionPoint* moveTo(Vector at, float blendSpeed, double seconds, DummyEnemy* master) {
    NavMotionPoint* move = WaveSpawn::point(kWaveClassicAttackFunction, at, 0.0f);
    move->setBlend(6, blendSpeed);
    move->setDuration(seconds);
    if (master) move->setAnchor(master);
    return move;
}
}  // namespace

WaveClassicAttack::WaveClassicAttack() {
    introText1 = TXT_WAVECLASSICATTACK1;
    introText2 = TXT_WAVECLASSICATTACK2;
    introText3 = TXT_WAVECLASSICATTACK3;
}

double WaveClassicAttack::openingPause(int32_t column) { return (kDiveTurn[column] + 1) * 3.0; }

void WaveClassicAttack::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);

    DummyEnemy* master = WaveSpawn::swayingMaster<DummyEnemy>(
        kWaveClassicAttackFunction, 0.125f,
        {{Vector(100.0f, 0.0f, 0.0f), Vector(0.0f, 10.0f, 0.0f)}, {Vector(-100.0f, 0.0f, 0.0f), Vector(0.0f, -10.0f, 0.0f)}});

    for (int32_t i = 0; i < 8; ++i) {
        const float x = WaveClassicFlag::columnX(i);
        DummyEnemy* column = WaveSpawn::enemy<DummyEnemy>(kWaveClassicAttackFunction);
        WaveSpawn::toEnemyLayer(column);
        column->navigator->setOrientationMode(5);
        // Loop count 3 drops the jump point and the opening pause, then cycles the dive for good.
        column->navigator->setLoop(3);
        column->navigator->jumpTo(master, Vector(x, 0.0f, 0.0f), 0.0f, 0.0f);
        column->navigator->addMotion(holdOn(master, openingPause(i)));
        column->navigator->addMotion(moveTo(Vector(x, 0.0f, 0.0f), 1.0f, 1.0, master));
        // The dive goes to the bottom edge below the column's own place, wherever the master is.
        column->navigator->addMotion(moveTo(Vector(x, -hh, 0.0f), 0.5f, 2.0, nullptr));
        column->navigator->addMotion(moveTo(Vector(x, 0.0f, 0.0f), 0.5f, 2.0, master));
        column->navigator->addMotion(holdOn(master, 24.0));

        for (int32_t r = 0; r < 3; ++r) {
            const float y = WaveClassicFlag::rowY(r);
            GroupFirstN* place = WaveSpawn::spawn<GroupFirstN>(kWaveClassicAttackFunction, [](GroupFirstN* g) { g->construct(1); });
            WaveSpawn::toEnemyLayer(place);
            for (int32_t k = 0; k < 3; ++k) {
                Enemy* member = nullptr;
                if (k == 0) {
                    member = WaveSpawn::enemy<Chick>(kWaveClassicAttackFunction);
                } else {
                    Devirov* chicken = k == 1 ? WaveSpawn::enemy<Devirov>(kWaveClassicAttackFunction) : WaveSpawn::enemy<ZoravarMetal>(kWaveClassicAttackFunction);
                    if (k == 1) chicken->setSkinStyle(0, 4);
                    else chicken->setSkinStyle(1, 0);
                    chicken->setGazeMode(2);
                    member = chicken;
                }
                member->navigator->setOrientationMode(1);
                place->sendAddMember(member);
                member->navigator->addMotion(WaveClassicFlag::flightToColumn(x, y, hh, column));
            }
        }
    }
}
