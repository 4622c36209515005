// WaveBossCrabB: the boss-wave preparation, the opening bubble and the crab.
#include "WaveBossCrabB.h"

#include "BossCrabB.h"
#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabB, L"_b4b0fbe4", 0xb4b0fbe4, Wave::staticClass(), (qelFactory<WaveBossCrabB, BasicLink>))

WaveBossCrabB::WaveBossCrabB() { introText2 = TXT_WAVEBOSSCRABB; }

// The same preparation values as WaveBossCrabA: music 0, scale 1 and the angle 1.5707964.
void WaveBossCrabB::local_preCreateWave() { BossWave::prepare(*this, 0, 1.0f, 1.5707964f); }

void WaveBossCrabB::local_createWave() {
    // The bubble is shown before the crab is made.
    BossWave::showBubble(TXT_BUBBLECRABB);
    // The lambda runs the crab's construct as it is made; the returned pointer is used only for
    // the log.
    BossCrabB* boss = BossWave::createBoss<BossCrabB>(__func__, [](BossCrabB* b) { b->construct(); });
    QEL_LOG(L"The crab B comes in with %d hit points.", boss->hitPoints);
}
