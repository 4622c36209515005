// WaveBossChef: the boss-wave preparation and opening bubble; the boss itself is still to come.
#include "WaveBossChef.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossChef, L"_5acee560", 0x5acee560, Wave::staticClass(), (qelFactory<WaveBossChef, BasicLink>))

WaveBossChef::WaveBossChef() { introText2 = TXT_WAVEBOSSCHEF; }

void WaveBossChef::local_preCreateWave() { BossWave::prepare(*this, 0, 1.0f, 1.5707964f); }

void WaveBossChef::local_createWave() {
    BossWave::showBubble(TXT_BUBBLECHEF);
    QEL_LOG(L"stand-in: WaveBossChef (variant %d) has no enemies yet and ends at once", variant);
}
