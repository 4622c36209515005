// WaveBossInfiniChick: the boss-wave preparation; the creation is still a stand-in.
#include "WaveBossInfiniChick.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossInfiniChick, L"_6243b149", 0x6243b149, Wave::staticClass(), (qelFactory<WaveBossInfiniChick, BasicLink>))

WaveBossInfiniChick::WaveBossInfiniChick() { introText2 = TXT_WAVEBOSSINFINICHICK; }

void WaveBossInfiniChick::local_preCreateWave() { BossWave::prepare(*this, 0, 2.0f, 1.5707964f); }

void WaveBossInfiniChick::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossInfiniChick (variant %d) has no enemies yet and ends at once", variant);
}
