// WaveSupernovaSafebox: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSupernovaSafebox.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSupernovaSafebox, L"_d3a0dfbe", 0xd3a0dfbe, Wave::staticClass(), (qelFactory<WaveSupernovaSafebox, BasicLink>))

using WaveSupernovaSafeboxPreCreateCall = FormationWave::PreCreateWaveCall<0x841089af>;
using WaveSupernovaSafeboxCreateCall = FormationWave::CreateWaveCall<0xa33de128>;
GAME_REGISTER_CALL(WaveSupernovaSafeboxPreCreateCall)
GAME_REGISTER_CALL(WaveSupernovaSafeboxCreateCall)

WaveSupernovaSafebox::WaveSupernovaSafebox() {
    introText1 = TXT_WAVESUPERNOVA1;
    introText2 = TXT_WAVESUPERNOVASAFEBOX2;
    introText3 = TXT_WAVESUPERNOVASAFEBOX3;
}

void WaveSupernovaSafebox::local_preCreateWave() {
    Wave::local_preCreateWave();
    travelAngle = 0.0f;
    playfieldScale = 3.0f;
}

void WaveSupernovaSafebox::local_createWave() {
    QEL_LOG(L"stand-in: WaveSupernovaSafebox (variant %d) has no enemies yet and ends at once", variant);
}
