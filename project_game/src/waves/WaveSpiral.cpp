// WaveSpiral: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSpiral.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSpiral, L"_9192a5be", 0x9192a5be, Wave::staticClass(), (qelFactory<WaveSpiral, BasicLink>))

using WaveSpiralPreCreateCall = FormationWave::PreCreateWaveCall<0xc5fe02af>;
using WaveSpiralCreateCall = FormationWave::CreateWaveCall<0x8275fa28>;
GAME_REGISTER_CALL(WaveSpiralPreCreateCall)
GAME_REGISTER_CALL(WaveSpiralCreateCall)

WaveSpiral::WaveSpiral() {
    introText2 = TXT_WAVESPIRAL;
    bKillBonus = true;
}

void WaveSpiral::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::showCentreSafeZone(this);
}

void WaveSpiral::local_createWave() {
    QEL_LOG(L"stand-in: WaveSpiral (variant %d) has no enemies yet and ends at once", variant);
}
