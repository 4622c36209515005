// WaveBossCrabC: the boss-wave preparation, the opening bubble and the crab.
#include "WaveBossCrabC.h"

#include "BossCrabC.h"
#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabC, L"_b4b0fbe5", 0xb4b0fbe5, Wave::staticClass(), (qelFactory<WaveBossCrabC, BasicLink>))

WaveBossCrabC::WaveBossCrabC() { introText2 = TXT_WAVEBOSSCRABC; }

// Like the other crabs, except the scale is 1.5 instead of 1.
void WaveBossCrabC::local_preCreateWave() { BossWave::prepare(*this, 0, 1.5f, 1.5707964f); }

void WaveBossCrabC::local_createWave() {
    // The bubble is shown before the crab is made.
    BossWave::showBubble(TXT_BUBBLECRABC);
    // The lambda runs the crab's construct as it is made; the returned pointer is used only for
    // the log.
    BossCrabC* boss = BossWave::createBoss<BossCrabC>(__func__, [](BossCrabC* b) { b->construct(); });
    QEL_LOG(L"The crab C comes in with %d hit points.", boss->hitPoints);
}
