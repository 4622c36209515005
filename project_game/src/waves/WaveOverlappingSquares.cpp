// WaveOverlappingSquares: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveOverlappingSquares.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveOverlappingSquares, L"_dd5e4a3e", 0xdd5e4a3e, Wave::staticClass(), (qelFactory<WaveOverlappingSquares, BasicLink>))

using WaveOverlappingSquaresPreCreateCall = FormationWave::PreCreateWaveCall<0xb64f3d2f>;
using WaveOverlappingSquaresCreateCall = FormationWave::CreateWaveCall<0xa54d44a8>;
GAME_REGISTER_CALL(WaveOverlappingSquaresPreCreateCall)
GAME_REGISTER_CALL(WaveOverlappingSquaresCreateCall)

WaveOverlappingSquares::WaveOverlappingSquares() {
    introText2 = TXT_WAVEOVERLAPPINGSQUARES;
}

void WaveOverlappingSquares::local_preCreateWave() {
    Wave::local_preCreateWave();
    playfieldScale = 1.5f;
}

void WaveOverlappingSquares::local_createWave() {
    QEL_LOG(L"stand-in: WaveOverlappingSquares (variant %d) has no enemies yet and ends at once", variant);
}
