// WaveClassicSwoop: the anchor, then per column its first-N group holding a chicken group and a
// chick group, each releasing its four members through a delay group.
#include "WaveClassicSwoop.h"

#include "Chick.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "EnemyGroup.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "QelMath.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveClassicSwoop, L"_3434cacd", 0x3434cacd, Wave::staticClass(), (qelFactory<WaveClassicSwoop, BasicLink>))

namespace {
constexpr const char* kWaveClassicSwoopFunction = "local_createWave";
}

WaveClassicSwoop::WaveClassicSwoop() { introText2 = TXT_WAVECLASSICSWOOP; }

void WaveClassicSwoop::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    DummyEnemy* anchor = WaveSpawn::enemy<DummyEnemy>(kWaveClassicSwoopFunction);
    WaveSpawn::toEnemyLayer(anchor);
    // Same anchor set-up as in WaveClassicCircular, with its curve centred on y 0 instead of y 50.
    anchor->navigator->setOrientationMode(4);
    anchor->navigator->setLoop(1);
    anchor->navigator->addMotion(WaveSpawn::curve(
        kWaveClassicSwoopFunction, true, 0.125f,
        {{Vector(100.0f, 0.0f, 0.0f), Vector(0.0f, -20.0f, 0.0f)}, {Vector(-100.0f, 0.0f, 0.0f), Vector(0.0f, 20.0f, 0.0f)}},
        true));
    // Start height above the playfield's top edge, shared by every swoop.
    const float top = static_cast<float>(1.15 * static_cast<double>(hh));
    for (int32_t i = 0; i < 8; ++i) {
        // u runs 0 to 1 left to right, so column 0 is at x -250 and column 7 at x 250.
        const float u = i / 7.0f;
        const float x = 500.0f * u - 250.0f;
        // Chain per column: first-N group, then one wrapper group per kind, then a delay group,
        // then four members. The wrapper holding chickens (j 0) is added first.
        GroupFirstN* firstN = WaveSpawn::spawn<GroupFirstN>(kWaveClassicSwoopFunction, [](GroupFirstN* g) { g->construct(1); });
        WaveSpawn::toEnemyLayer(firstN);
        for (int32_t j = 0; j < 2; ++j) {
            EnemyGroup* wrapper = WaveSpawn::enemy<EnemyGroup>(kWaveClassicSwoopFunction);
            firstN->sendAddMember(wrapper);
            // The four members of each kind leave half a second apart.
            GroupDelay* delay = WaveSpawn::spawn<GroupDelay>(kWaveClassicSwoopFunction, [](GroupDelay* g) { g->construct(0.0, 0.5, 0.5); });
            wrapper->sendAddMember(delay);
            for (int32_t k = 0; k < 4; ++k) {
                // Slot heights are 200, 142.5, 85 and 27.5.
                const float y = 200.0f - 57.5f * k;
                Enemy* member = nullptr;
                if (j == 0) {
                    Devirov* chicken = WaveSpawn::enemy<Devirov>(kWaveClassicSwoopFunction);
                    // Chicken skins are 28, 30, 32 and 34 down the column.
                    chicken->setSkinStyle(0, 28 + 2 * k);
                    chicken->setGazeMode(2);
                    member = chicken;
                } else {
                    member = WaveSpawn::enemy<Chick>(kWaveClassicSwoopFunction);
                }
                delay->sendAddMember(member);
                // In absolute units: the start on the top line runs from -0.25 hw to 0.25 hw
                // across the columns. The dip point at -0.5 hh runs from -0.5 hw to 0.5 hw, moving
                // sideways at 400u - 200 (-200 for column 0, 200 for column 7), before the curve
                // rises into the slot.
                NavMotionCurve* swoop = WaveSpawn::curve(
                    kWaveClassicSwoopFunction, true, 0.2f,
                    {{Vector(hw * (0.5f * u - 0.25f), top, 0.0f), Vector(0.0f, -100.0f, 0.0f)},
                     {Vector(hw * (u - 0.5f), -0.5f * hh, 0.0f), Vector(400.0f * u - 200.0f, 0.0f, 0.0f)},
                     {Vector(x, y, 0.0f), Vector(0.0f, 50.0f, 0.0f)}});
                swoop->setDuration(3.0);
                member->navigator->addMotion(swoop);
                // Same coordinates as the curve's end, but anchored, so the member blends from its
                // absolute arrival onto the swaying block.
                NavMotionPoint* slot = WaveSpawn::point(kWaveClassicSwoopFunction, Vector(x, y, 0.0f), QEL_PI_2);
                slot->setBlend(6, 0.5f);
                slot->setAnchor(anchor);
                member->navigator->addMotion(slot);
            }
        }
    }
}
