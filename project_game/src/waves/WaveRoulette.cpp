// WaveRoulette: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveRoulette.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveRoulette, L"_232ab307", 0x232ab307, Wave::staticClass(), (qelFactory<WaveRoulette, BasicLink>))

using WaveRoulettePreCreateCall = FormationWave::PreCreateWaveCall<0xd738c4b8>;
using WaveRouletteCreateCall = FormationWave::CreateWaveCall<0x441bd0d1>;
GAME_REGISTER_CALL(WaveRoulettePreCreateCall)
GAME_REGISTER_CALL(WaveRouletteCreateCall)

WaveRoulette::WaveRoulette() {
    introText2 = TXT_WAVEROULETTE;
    bKillBonus = true;
}

void WaveRoulette::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::showCentreSafeZone(this);
}

void WaveRoulette::local_createWave() {
    QEL_LOG(L"stand-in: WaveRoulette (variant %d) has no enemies yet and ends at once", variant);
}
