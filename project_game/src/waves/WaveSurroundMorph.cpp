// WaveSurroundMorph: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveSurroundMorph.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSurroundMorph, L"_f4ff0a9b", 0xf4ff0a9b, Wave::staticClass(), (qelFactory<WaveSurroundMorph, BasicLink>))

using WaveSurroundMorphPreCreateCall = FormationWave::PreCreateWaveCall<0x10124dcc>;
using WaveSurroundMorphCreateCall = FormationWave::CreateWaveCall<0x1d97d265>;
GAME_REGISTER_CALL(WaveSurroundMorphPreCreateCall)
GAME_REGISTER_CALL(WaveSurroundMorphCreateCall)

WaveSurroundMorph::WaveSurroundMorph() {
    introText2 = TXT_WAVESURROUNDMORPH;
    bKillBonus = true;
}

void WaveSurroundMorph::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
    FormationWave::showCentreSafeZone(this);
}

void WaveSurroundMorph::local_createWave() {
    QEL_LOG(L"stand-in: WaveSurroundMorph (variant %d) has no enemies yet and ends at once", variant);
}
