// WaveBossCrabC: the boss-wave preparation and opening bubble; the boss itself is still to come.
#include "WaveBossCrabC.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabC, L"_b4b0fbe5", 0xb4b0fbe5, Wave::staticClass(), (qelFactory<WaveBossCrabC, BasicLink>))

WaveBossCrabC::WaveBossCrabC() { introText2 = TXT_WAVEBOSSCRABC; }

void WaveBossCrabC::local_preCreateWave() { BossWave::prepare(*this, 0, 1.5f, 1.5707964f); }

void WaveBossCrabC::local_createWave() {
    BossWave::showBubble(TXT_BUBBLECRABC);
    QEL_LOG(L"stand-in: WaveBossCrabC (variant %d) has no enemies yet and ends at once", variant);
}
