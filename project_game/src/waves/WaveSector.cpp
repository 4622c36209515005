// WaveSector: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSector.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSector, L"_90c85843", 0x90c85843, Wave::staticClass(), (qelFactory<WaveSector, BasicLink>))

using WaveSectorCreateCall = FormationWave::CreateWaveCall<0x1be7ef8d>;
GAME_REGISTER_CALL(WaveSectorCreateCall)

WaveSector::WaveSector() {
    introText2 = TXT_WAVESECTOR;
}

void WaveSector::local_createWave() {
    QEL_LOG(L"stand-in: WaveSector (variant %d) has no enemies yet and ends at once", variant);
}
