// WaveShootAndScoot: its settings, its preparation and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveShootAndScoot.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveShootAndScoot, L"_25e2627b", 0x25e2627b, Wave::staticClass(), (qelFactory<WaveShootAndScoot, BasicLink>))

using WaveShootAndScootPreCreateCall = FormationWave::PreCreateWaveCall<0xb701edac>;
using WaveShootAndScootCreateCall = FormationWave::CreateWaveCall<0xa4487e45>;
GAME_REGISTER_CALL(WaveShootAndScootPreCreateCall)
GAME_REGISTER_CALL(WaveShootAndScootCreateCall)

WaveShootAndScoot::WaveShootAndScoot() {
    introText2 = TXT_WAVESHOOTANDSCOOT;
    bKillBonus = true;
}

void WaveShootAndScoot::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
}

void WaveShootAndScoot::local_createWave() {
    QEL_LOG(L"stand-in: WaveShootAndScoot (variant %d) has no enemies yet and ends at once", variant);
}
