// WaveThreeRingCircus: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveThreeRingCircus.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveThreeRingCircus, L"_f0cd7624", 0xf0cd7624, Wave::staticClass(), (qelFactory<WaveThreeRingCircus, BasicLink>))

using WaveThreeRingCircusPreCreateCall = FormationWave::PreCreateWaveCall<0x42933e15>;
using WaveThreeRingCircusCreateCall = FormationWave::CreateWaveCall<0x0f487f4e>;
GAME_REGISTER_CALL(WaveThreeRingCircusPreCreateCall)
GAME_REGISTER_CALL(WaveThreeRingCircusCreateCall)

WaveThreeRingCircus::WaveThreeRingCircus() {
    introText2 = TXT_WAVETHREERINGCIRCUS;
    bKillBonus = true;
}

void WaveThreeRingCircus::local_preCreateWave() {
    Wave::local_preCreateWave();
    playfieldScale = 1.5f;
    showZone(false, Vector(0.0f, 0.0f, 0.0f), 0.0f, 375.0f);
}

void WaveThreeRingCircus::local_createWave() {
    QEL_LOG(L"stand-in: WaveThreeRingCircus (variant %d) has no enemies yet and ends at once", variant);
}
