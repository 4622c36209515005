// WaveRecursiveBall: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveRecursiveBall.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveRecursiveBall, L"_01bfeaa6", 0x01bfeaa6, Wave::staticClass(), (qelFactory<WaveRecursiveBall, BasicLink>))

using WaveRecursiveBallPreCreateCall = FormationWave::PreCreateWaveCall<0xf0ece517>;
using WaveRecursiveBallCreateCall = FormationWave::CreateWaveCall<0xbe81b590>;
GAME_REGISTER_CALL(WaveRecursiveBallPreCreateCall)
GAME_REGISTER_CALL(WaveRecursiveBallCreateCall)

WaveRecursiveBall::WaveRecursiveBall() {
    introText2 = TXT_WAVERECURSIVEBALL;
    bKillBonus = true;
}

void WaveRecursiveBall::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
}

void WaveRecursiveBall::local_createWave() {
    QEL_LOG(L"stand-in: WaveRecursiveBall (variant %d) has no enemies yet and ends at once", variant);
}
