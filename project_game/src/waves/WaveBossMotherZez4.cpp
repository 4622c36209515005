// WaveBossMotherZez4: the boss-wave preparation; the creation is still a stand-in.
#include "WaveBossMotherZez4.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossMotherZez4, L"_30f92b06", 0x30f92b06, Wave::staticClass(), (qelFactory<WaveBossMotherZez4, BasicLink>))

WaveBossMotherZez4::WaveBossMotherZez4() { introText2 = TXT_WAVEBOSSMOTHERHEN4; }

void WaveBossMotherZez4::local_preCreateWave() { BossWave::prepare(*this, MUSIC_EGGCANNON, 3.0f, 0.0f); }

void WaveBossMotherZez4::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossMotherZez4 (variant %d) has no enemies yet and ends at once", variant);
}
