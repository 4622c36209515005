// WaveSupernova: the story lines and remarks by place in the planet, the pace by variant, and the
// rock shower.
#include "WaveSupernova.h"

#include "FormationWave.h"
#include "GameController.h"
#include "GameText.h"
#include "SupernovaStorm.h"

QEL_IMPLEMENT_CLASS(WaveSupernova, L"_f6391796", 0xf6391796, Wave::staticClass(), (qelFactory<WaveSupernova, BasicLink>))

using WaveSupernovaPreCreateCall = FormationWave::PreCreateWaveCall<0x9a19a407>;
using WaveSupernovaCreateCall = FormationWave::CreateWaveCall<0x0f1d5a80>;
GAME_REGISTER_CALL(WaveSupernovaPreCreateCall)
GAME_REGISTER_CALL(WaveSupernovaCreateCall)

namespace {
constexpr const char* kSupernovaFunction = "local_createWave";

// Shows the ship's speech bubble for the given text id.
void remark(int32_t textId) { GameController::find()->showSpeechBubble(textId, UString(), 0.0); }
}  // namespace

WaveSupernova::WaveSupernova() {
    introText2 = TXT_WAVESUPERNOVA2;
    bKillBonus = true;
}

float WaveSupernova::rockSpeed(int32_t variant) {
    const float f = static_cast<float>(variant) / 7.0f;
    // Worked: variant 0 gives 700, variant 7 gives 1000, and variant 3 about 828.6.
    return 700.0f + 300.0f * f;
}

double WaveSupernova::rockGap(int32_t variant) {
    const float f = static_cast<float>(variant) / 7.0f;
    const float factor = 10.0f - 3.0f * f;
    // The factor falls from 10 to 7 over variants 0 to 7 and is multiplied by 1/32 second. Variant
    // 0 waits 0.3125 s between rocks, variant 7 waits 0.21875 s.
    return static_cast<double>(factor) * 0.03125;
}

void WaveSupernova::local_preCreateWave() {
    // The base shows the lines, so they are picked first.
    switch (controller()->waveInPlanet) {
    // Place 0 opens the planet with the first line and a third line. Places 3 and 6 set only their
    // own third line, and other places change no line here.
    case 0:
        introText1 = TXT_WAVESUPERNOVA1;
        introText3 = TXT_WAVESUPERNOVA3A;
        break;
    case 3: introText3 = TXT_WAVESUPERNOVA3B; break;
    case 6: introText3 = TXT_WAVESUPERNOVA3C; break;
    default: break;
    }
    Wave::local_preCreateWave();
    SupernovaStorm::widenAndTurnRight(this);
    // Remarks at places 2, 5 and 7 appear during pre-create, after the widening. Place 0's remark
    // waits for create, after its story lines.
    switch (controller()->waveInPlanet) {
    case 2: remark(TXT_BUBBLESUPERNOVA2); break;
    case 5: remark(TXT_BUBBLESUPERNOVA3); break;
    case 7: remark(TXT_BUBBLESUPERNOVA4); break;
    default: break;
    }
}

void WaveSupernova::local_createWave() {
    if (controller()->waveInPlanet == 0) remark(TXT_BUBBLESUPERNOVA1);
    SupernovaStorm::rockShower(kSupernovaFunction, ROCKS, rockSpeed(variant), rockGap(variant));
}
