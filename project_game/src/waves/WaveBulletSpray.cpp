// WaveBulletSpray: the widening swing and the stream of chickens that follows it.
#include "WaveBulletSpray.h"

#include "Devirov.h"
#include "GameText.h"
#include "WaveSteering.h"

QEL_IMPLEMENT_CLASS(WaveBulletSpray, L"_54dc94ca", 0x54dc94ca, Wave::staticClass(), (qelFactory<WaveBulletSpray, BasicLink>))

namespace {
constexpr const char* kBulletSprayFunction = "local_createWave";
constexpr int32_t kBulletSprayChickens = 64;
constexpr double kBulletSprayGap = 0.4;
}  // namespace

WaveBulletSpray::WaveBulletSpray() { introText2 = TXT_WAVEBULLETSPRAY; }

float WaveBulletSpray::directionAt(float s) {
    return 1.5707964f + std::cos(12.566371f * s) * (0.3926991f + 1.1780972f * s);
}

void WaveBulletSpray::tick(double total, double dt) {
    Wave::tick(total, dt);
    WaveSteering::steer(dt, &elapsed, directionTimer, directionInterval, 0.5f,
                        [&] { return directionAt(static_cast<float>(elapsed / 25.6)); });
}

void WaveBulletSpray::local_createWave() {
    controller()->showSpeechBubble(TXT_BUBBLEWATERINGLAWN, UString(), 0.0);
    // Chicken i is let out at 0.4 i s, that is at s = i / 64 of the swing; its colour runs down
    // the skin's frames as the wave goes on.
    WaveSteering::crossingStream(
        kBulletSprayFunction, playfieldScale, kBulletSprayChickens, kBulletSprayGap,
        [](int32_t i) { return directionAt(static_cast<float>(i) / kBulletSprayChickens); },
        [](int32_t i, GroupDelay* group) {
            const float s = static_cast<float>(i) / kBulletSprayChickens;
            Devirov* chicken = WaveSpawn::enemy<Devirov>(kBulletSprayFunction);
            group->sendAddMember(chicken);
            chicken->setGazeMode(2);
            chicken->setSkinStyle(0, static_cast<int32_t>(48.0f - 48.0f * s));
            return static_cast<Enemy*>(chicken);
        });
}
