// WaveBossCrabA: the boss-wave preparation, the opening bubble and the crab.
#include "WaveBossCrabA.h"

#include "BossCrabA.h"
#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabA, L"_b4b0fbe3", 0xb4b0fbe3, Wave::staticClass(), (qelFactory<WaveBossCrabA, BasicLink>))

WaveBossCrabA::WaveBossCrabA() { introText2 = TXT_WAVEBOSSCRABA; }

// Music 0, scale 1 and the angle 1.5707964 (the default travelAngle), the same values WaveBossChef
// passes.
void WaveBossCrabA::local_preCreateWave() { BossWave::prepare(*this, 0, 1.0f, 1.5707964f); }

void WaveBossCrabA::local_createWave() {
    // The bubble is shown before the crab is made.
    BossWave::showBubble(TXT_BUBBLECRABA);
    // The lambda runs the crab's construct as it is made; the returned pointer is used only for
    // the log.
    BossCrabA* boss = BossWave::createBoss<BossCrabA>(__func__, [](BossCrabA* b) { b->construct(); });
    QEL_LOG(L"The crab A comes in with %d hit points.", boss->hitPoints);
}
