// WaveBossCrabB: the boss-wave preparation and opening bubble; the boss itself is still to come.
#include "WaveBossCrabB.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabB, L"_b4b0fbe4", 0xb4b0fbe4, Wave::staticClass(), (qelFactory<WaveBossCrabB, BasicLink>))

WaveBossCrabB::WaveBossCrabB() { introText2 = TXT_WAVEBOSSCRABB; }

void WaveBossCrabB::local_preCreateWave() { BossWave::prepare(*this, 0, 1.0f, 1.5707964f); }

void WaveBossCrabB::local_createWave() {
    BossWave::showBubble(TXT_BUBBLECRABB);
    QEL_LOG(L"stand-in: WaveBossCrabB (variant %d) has no enemies yet and ends at once", variant);
}
