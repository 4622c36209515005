// WaveUFOIntroduction: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveUFOIntroduction.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveUFOIntroduction, L"_4c84047f", 0x4c84047f, Wave::staticClass(), (qelFactory<WaveUFOIntroduction, BasicLink>))

using WaveUFOIntroductionCreateCall = FormationWave::CreateWaveCall<0x518c7ec9>;
GAME_REGISTER_CALL(WaveUFOIntroductionCreateCall)

WaveUFOIntroduction::WaveUFOIntroduction() {
    introText2 = TXT_WAVEUFOINTRODUCTION;
    bKillBonus = true;
}

void WaveUFOIntroduction::local_createWave() {
    QEL_LOG(L"stand-in: WaveUFOIntroduction (variant %d) has no enemies yet and ends at once", variant);
}
