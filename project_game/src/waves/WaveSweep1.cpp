// WaveSweep1: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSweep1.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSweep1, L"_920eea28", 0x920eea28, Wave::staticClass(), (qelFactory<WaveSweep1, BasicLink>))

using WaveSweep1PreCreateCall = FormationWave::PreCreateWaveCall<0x8434b899>;
using WaveSweep1CreateCall = FormationWave::CreateWaveCall<0xa7046852>;
GAME_REGISTER_CALL(WaveSweep1PreCreateCall)
GAME_REGISTER_CALL(WaveSweep1CreateCall)

WaveSweep1::WaveSweep1() {
    introText2 = TXT_WAVESWEEP1;
}

void WaveSweep1::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
    FormationWave::showCentreSafeZone(this);
}

void WaveSweep1::local_createWave() {
    QEL_LOG(L"stand-in: WaveSweep1 (variant %d) has no enemies yet and ends at once", variant);
}
