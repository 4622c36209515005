// WaveOnslaught360: the steady turn and the stream of chicks that follows it.
#include "WaveOnslaught360.h"

#include "Chick.h"
#include "GameText.h"
#include "WaveSteering.h"

QEL_IMPLEMENT_CLASS(WaveOnslaught360, L"_ad958d81", 0xad958d81, Wave::staticClass(), (qelFactory<WaveOnslaught360, BasicLink>))

namespace {
constexpr const char* kOnslaughtFunction = "local_createWave";
constexpr int32_t kOnslaughtChicks = 128;
constexpr double kOnslaughtGap = 0.2;
}  // namespace

WaveOnslaught360::WaveOnslaught360() {
    introText2 = TXT_WAVEONSLAUGHT360A;
    introText3 = TXT_WAVEONSLAUGHT360B;
    bKillBonus = true;
}

float WaveOnslaught360::directionAt(double seconds) {
    return static_cast<float>(1.5707963267948966 + 4.0 * 3.141592653589793 * seconds / 25.6);
}

void WaveOnslaught360::tick(double total, double dt) {
    Wave::tick(total, dt);
    WaveSteering::steer(dt, &elapsed, directionTimer, directionInterval, 0.5f, [&] { return directionAt(elapsed); });
}

void WaveOnslaught360::local_createWave() {
    controller()->showSpeechBubble(TXT_BUBBLEONSLAUGHT360, UString(), 0.0);
    // Chick i is let out at 0.2 i s, when the ship travels at its base angle.
    WaveSteering::crossingStream(
        kOnslaughtFunction, playfieldScale, kOnslaughtChicks, kOnslaughtGap,
        [](int32_t i) { return QEL_PI_2 + 4.0f * QEL_PI * static_cast<float>(i) / kOnslaughtChicks; },
        [](int32_t, GroupDelay* group) {
            Chick* chick = WaveSpawn::enemy<Chick>(kOnslaughtFunction);
            group->sendAddMember(chick);
            return static_cast<Enemy*>(chick);
        });
}
