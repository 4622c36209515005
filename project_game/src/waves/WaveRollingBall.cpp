// WaveRollingBall: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveRollingBall.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveRollingBall, L"_b9a2eb05", 0xb9a2eb05, Wave::staticClass(), (qelFactory<WaveRollingBall, BasicLink>))

using WaveRollingBallCreateCall = FormationWave::CreateWaveCall<0x7414738f>;
GAME_REGISTER_CALL(WaveRollingBallCreateCall)

WaveRollingBall::WaveRollingBall() {
    introText2 = TXT_WAVEROLLINGBALL;
}

void WaveRollingBall::local_createWave() {
    QEL_LOG(L"stand-in: WaveRollingBall (variant %d) has no enemies yet and ends at once", variant);
}
