// WaveUFOIntroduction: the speech bubble, the release group and the saucers' raids, every course
// drawn from the shared generator (speed, side, height, stop, in that order).
#include "WaveUFOIntroduction.h"

#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "UfoSaucerChickVariant.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveUFOIntroduction, L"_4c84047f", 0x4c84047f, Wave::staticClass(), (qelFactory<WaveUFOIntroduction, BasicLink>))

using WaveUFOIntroductionCreateCall = FormationWave::CreateWaveCall<0x518c7ec9>;
GAME_REGISTER_CALL(WaveUFOIntroductionCreateCall)

namespace {
constexpr const char* kWaveUFOIntroductionFunction = "local_createWave";
}

WaveUFOIntroduction::WaveUFOIntroduction() {
    introText2 = TXT_WAVEUFOINTRODUCTION;
    bKillBonus = true;
}

void WaveUFOIntroduction::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The speech bubble is shown before any saucer is spawned.
    controller()->showSpeechBubble(TXT_BUBBLEZORAVARPROGRESS, UString(), 0.0);
    GroupDelay* release =
        WaveSpawn::spawn<GroupDelay>(kWaveUFOIntroductionFunction, [](GroupDelay* g) { g->construct(0.0, 2.0, 3.0); });
    WaveSpawn::toEnemyLayer(release);
    NetRandom& shared = THEROLE->netRandom;
    const float beyond = static_cast<float>(1.1 * static_cast<double>(hw));
    for (int32_t i = 0; i < SAUCERS; ++i) {
        // Draws come from the shared generator in a fixed order (speed, side, height, stop);
        // reordering them changes every course.
        const float v = shared.getF(100.0f);
        // Maps the integer draw to a side sign; its negative (-beyond * s) is the entry edge.
        const float s = static_cast<float>(2 * shared.getI(2) - 1);
        UfoSaucerChickVariant* saucer = WaveSpawn::enemy<UfoSaucerChickVariant>(kWaveUFOIntroductionFunction);
        release->sendAddMember(saucer);
        saucer->navigator->setOrientationMode(0);
        // With hh = 400 the draw bound is 320 + 100 = 420, so y runs from -100 up to -100 + 420.
        const float y = -0.25f * hh + shared.getF(static_cast<float>(0.8 * static_cast<double>(hh)) + 0.25f * hh);
        const float d = -0.25f * hw + shared.getF(0.75f * hw + 0.25f * hw);
        // The saucer enters from the edge opposite s, stops at s * d on the same height, and gets
        // speed v + 100.
        WaveSpawn::raid(kWaveUFOIntroductionFunction, saucer->navigator.get(), Vector(-beyond * s, y, 0.0f),
                        Vector(s * d, y, 0.0f), v + 100.0f, {{0, 1.0}});
    }
}
