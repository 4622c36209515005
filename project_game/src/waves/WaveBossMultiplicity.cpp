// WaveBossMultiplicity: the boss-wave preparation; the creation is still a stand-in.
#include "WaveBossMultiplicity.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossMultiplicity, L"_0ae97293", 0x0ae97293, Wave::staticClass(), (qelFactory<WaveBossMultiplicity, BasicLink>))

WaveBossMultiplicity::WaveBossMultiplicity() { introText2 = TXT_WAVEBOSSMULTIPLICITY; }

void WaveBossMultiplicity::local_preCreateWave() { BossWave::prepare(*this, 0, 2.0f, 1.5707964f); }

void WaveBossMultiplicity::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossMultiplicity (variant %d) has no enemies yet and ends at once", variant);
}
