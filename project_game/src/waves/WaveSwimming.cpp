// WaveSwimming: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSwimming.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSwimming, L"_5b56d25e", 0x5b56d25e, Wave::staticClass(), (qelFactory<WaveSwimming, BasicLink>))

using WaveSwimmingCreateCall = FormationWave::CreateWaveCall<0xa3cb4bc8>;
GAME_REGISTER_CALL(WaveSwimmingCreateCall)

WaveSwimming::WaveSwimming() {
    introText2 = TXT_WAVESWIMMING;
    bKillBonus = true;
}

void WaveSwimming::local_createWave() {
    QEL_LOG(L"stand-in: WaveSwimming (variant %d) has no enemies yet and ends at once", variant);
}
