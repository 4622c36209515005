// WaveSweep2: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSweep2.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSweep2, L"_920eea29", 0x920eea29, Wave::staticClass(), (qelFactory<WaveSweep2, BasicLink>))

using WaveSweep2PreCreateCall = FormationWave::PreCreateWaveCall<0x277c265a>;
using WaveSweep2CreateCall = FormationWave::CreateWaveCall<0xd7f7c5b3>;
GAME_REGISTER_CALL(WaveSweep2PreCreateCall)
GAME_REGISTER_CALL(WaveSweep2CreateCall)

WaveSweep2::WaveSweep2() {
    introText2 = TXT_WAVESWEEP2;
}

void WaveSweep2::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
    FormationWave::showCentreSafeZone(this);
}

void WaveSweep2::local_createWave() {
    QEL_LOG(L"stand-in: WaveSweep2 (variant %d) has no enemies yet and ends at once", variant);
}
