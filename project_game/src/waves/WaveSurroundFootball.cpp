// WaveSurroundFootball: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSurroundFootball.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSurroundFootball, L"_d1ea3f68", 0xd1ea3f68, Wave::staticClass(), (qelFactory<WaveSurroundFootball, BasicLink>))

using WaveSurroundFootballPreCreateCall = FormationWave::PreCreateWaveCall<0x3d430ad9>;
using WaveSurroundFootballCreateCall = FormationWave::CreateWaveCall<0x5329e292>;
GAME_REGISTER_CALL(WaveSurroundFootballPreCreateCall)
GAME_REGISTER_CALL(WaveSurroundFootballCreateCall)

WaveSurroundFootball::WaveSurroundFootball() {
    introText2 = TXT_WAVESURROUNDFOOTBALL;
    bKillBonus = true;
}

void WaveSurroundFootball::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::showCentreSafeZone(this);
}

void WaveSurroundFootball::local_createWave() {
    QEL_LOG(L"stand-in: WaveSurroundFootball (variant %d) has no enemies yet and ends at once", variant);
}
