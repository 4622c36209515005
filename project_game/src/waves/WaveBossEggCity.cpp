// WaveBossEggCity: the boss-wave preparation; the creation is still a stand-in.
#include "WaveBossEggCity.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossEggCity, L"_25878816", 0x25878816, Wave::staticClass(), (qelFactory<WaveBossEggCity, BasicLink>))

WaveBossEggCity::WaveBossEggCity() { introText2 = TXT_WAVEBOSSEGGCITY; }

void WaveBossEggCity::local_preCreateWave() { BossWave::prepare(*this, 0, 3.0f, 3.1415927f); }

void WaveBossEggCity::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossEggCity (variant %d) has no enemies yet and ends at once", variant);
}
