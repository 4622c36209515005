// WaveRecursiveSquare: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveRecursiveSquare.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveRecursiveSquare, L"_9a33369c", 0x9a33369c, Wave::staticClass(), (qelFactory<WaveRecursiveSquare, BasicLink>))

using WaveRecursiveSquareCreateCall = FormationWave::CreateWaveCall<0x67aa04c6>;
GAME_REGISTER_CALL(WaveRecursiveSquareCreateCall)

WaveRecursiveSquare::WaveRecursiveSquare() {
    introText2 = TXT_WAVERECURSIVESQUARE;
}

void WaveRecursiveSquare::local_createWave() {
    QEL_LOG(L"stand-in: WaveRecursiveSquare (variant %d) has no enemies yet and ends at once", variant);
}
