// WaveSafeboxIntroduction: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSafeboxIntroduction.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSafeboxIntroduction, L"_3e909cfd", 0x3e909cfd, Wave::staticClass(), (qelFactory<WaveSafeboxIntroduction, BasicLink>))

using WaveSafeboxIntroductionCreateCall = FormationWave::CreateWaveCall<0x01291e87>;
using WaveSafeboxIntroductionStateChangeCall = FormationWave::StateChangeCall<0xef876764>;
GAME_REGISTER_CALL(WaveSafeboxIntroductionCreateCall)
GAME_REGISTER_CALL(WaveSafeboxIntroductionStateChangeCall)

WaveSafeboxIntroduction::WaveSafeboxIntroduction() {
    introText1 = TXT_WAVESAFEBOX1;
    introText2 = TXT_WAVESAFEBOX2;
}

void WaveSafeboxIntroduction::local_createWave() {
    QEL_LOG(L"stand-in: WaveSafeboxIntroduction (variant %d) has no enemies yet and ends at once", variant);
}
