// WaveBossCrabA: the boss-wave preparation and opening bubble; the boss itself is still to come.
#include "WaveBossCrabA.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabA, L"_b4b0fbe3", 0xb4b0fbe3, Wave::staticClass(), (qelFactory<WaveBossCrabA, BasicLink>))

WaveBossCrabA::WaveBossCrabA() { introText2 = TXT_WAVEBOSSCRABA; }

void WaveBossCrabA::local_preCreateWave() { BossWave::prepare(*this, 0, 1.0f, 1.5707964f); }

void WaveBossCrabA::local_createWave() {
    BossWave::showBubble(TXT_BUBBLECRABA);
    QEL_LOG(L"stand-in: WaveBossCrabA (variant %d) has no enemies yet and ends at once", variant);
}
