// WaveGyroscopeMalfunction: the random turns (the server's own generator: only the server picks
// them, the clients get the angle) and the chickens, whose every draw is shared.
#include "WaveGyroscopeMalfunction.h"

#include "Devirov.h"
#include "GameText.h"
#include "GroupFirstN.h"
#include "Qel.h"
#include "WaveSteering.h"

QEL_IMPLEMENT_CLASS(WaveGyroscopeMalfunction, L"_6862ba6e", 0x6862ba6e, Wave::staticClass(), (qelFactory<WaveGyroscopeMalfunction, BasicLink>))

namespace {
constexpr const char* kGyroscopeFunction = "local_createWave";
constexpr int32_t kGyroscopeChickens = 32;
}  // namespace

WaveGyroscopeMalfunction::WaveGyroscopeMalfunction() { introText2 = TXT_WAVEGYROSCOPEMALFUNCTION; }

void WaveGyroscopeMalfunction::tick(double total, double dt) {
    Wave::tick(total, dt);
    WaveSteering::steer(dt, nullptr, directionTimer, directionInterval, 1.0f,
                        [] { return M_2PI * static_cast<float>(nextRandom()) / 65536.0f; });
}

void WaveGyroscopeMalfunction::local_preCreateWave() {
    Wave::local_preCreateWave();
    // The controller still holds the previous wave's zoom here: the screen height comes from it.
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const double screenH = 2.0 * hh / controller()->playfieldScale;
    showZone(false, Vector(0.0f, static_cast<float>(-0.4 * screenH * playfieldScale), 0.0f), 0.0f, 100.0f);
}

void WaveGyroscopeMalfunction::local_createWave() {
    controller()->showSpeechBubble(TXT_BUBBLEGYROSCOPEMALFUNCTION, UString(), 0.0);
    GroupFirstN* group = WaveSpawn::spawn<GroupFirstN>(kGyroscopeFunction, [](GroupFirstN* g) { g->construct(4); });
    WaveSpawn::toEnemyLayer(group);
    for (int32_t i = 0; i < kGyroscopeChickens; ++i) {
        const float a = THEROLE->netRandom.getF(M_2PI);
        Devirov* chicken = WaveSpawn::enemy<Devirov>(kGyroscopeFunction);
        group->sendAddMember(chicken);
        chicken->setSkinStyle(0, -i);
        chicken->setGazeMode(2);
        Navigator* nav = chicken->navigator.get();
        nav->setOrientationMode(1);
        nav->setLoop(2);
        // It starts beyond the edge opposite its heading.
        nav->jumpTo(nullptr, WaveSteering::entryPoint(playfieldScale, a + QEL_PI), 0.0f, a);
        nav->addMotion(WaveSpawn::randomPoint(kGyroscopeFunction, 100.0f, -0.9f, 0.9f, 0.9f, -0.9f, 200.0f));
    }
}
