// WaveSurroundFences: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSurroundFences.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSurroundFences, L"_83d4e3c9", 0x83d4e3c9, Wave::staticClass(), (qelFactory<WaveSurroundFences, BasicLink>))

using WaveSurroundFencesCreateCall = FormationWave::CreateWaveCall<0x5eb91f53>;
GAME_REGISTER_CALL(WaveSurroundFencesCreateCall)

WaveSurroundFences::WaveSurroundFences() {
    introText2 = TXT_WAVESURROUNDFENCES;
}

void WaveSurroundFences::local_createWave() {
    QEL_LOG(L"stand-in: WaveSurroundFences (variant %d) has no enemies yet and ends at once", variant);
}
