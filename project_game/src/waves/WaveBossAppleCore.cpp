// WaveBossAppleCore: the boss-wave preparation; the creation is still a stand-in.
#include "WaveBossAppleCore.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossAppleCore, L"_35f4e605", 0x35f4e605, Wave::staticClass(), (qelFactory<WaveBossAppleCore, BasicLink>))

WaveBossAppleCore::WaveBossAppleCore() { introText2 = TXT_WAVEBOSSAPPLECORE; }

void WaveBossAppleCore::local_preCreateWave() { BossWave::prepare(*this, 0, 2.0f, 0.0f); }

void WaveBossAppleCore::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossAppleCore (variant %d) has no enemies yet and ends at once", variant);
}
