// WaveSupernova: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSupernova.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSupernova, L"_f6391796", 0xf6391796, Wave::staticClass(), (qelFactory<WaveSupernova, BasicLink>))

using WaveSupernovaPreCreateCall = FormationWave::PreCreateWaveCall<0x9a19a407>;
using WaveSupernovaCreateCall = FormationWave::CreateWaveCall<0x0f1d5a80>;
GAME_REGISTER_CALL(WaveSupernovaPreCreateCall)
GAME_REGISTER_CALL(WaveSupernovaCreateCall)

WaveSupernova::WaveSupernova() {
    introText2 = TXT_WAVESUPERNOVA2;
    bKillBonus = true;
}

void WaveSupernova::local_preCreateWave() {
    Wave::local_preCreateWave();
    travelAngle = 0.0f;
    playfieldScale = 3.0f;
}

void WaveSupernova::local_createWave() {
    QEL_LOG(L"stand-in: WaveSupernova (variant %d) has no enemies yet and ends at once", variant);
}
