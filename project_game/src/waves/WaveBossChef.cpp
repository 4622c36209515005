// WaveBossChef: the boss-wave preparation, the opening bubble and the chef.
#include "WaveBossChef.h"

#include "BossChefA.h"
#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossChef, L"_5acee560", 0x5acee560, Wave::staticClass(), (qelFactory<WaveBossChef, BasicLink>))

WaveBossChef::WaveBossChef() { introText2 = TXT_WAVEBOSSCHEF; }

// Music 0, scale 1 and the angle 1.5707964 (the default travelAngle), the same values CrabA and
// CrabB pass.
void WaveBossChef::local_preCreateWave() { BossWave::prepare(*this, 0, 1.0f, 1.5707964f); }

void WaveBossChef::local_createWave() {
    // The bubble is shown before the boss is made.
    BossWave::showBubble(TXT_BUBBLECHEF);
    // The lambda runs the boss's construct as it is made; the returned boss is used for its hit
    // points.
    BossChefA* boss = BossWave::createBoss<BossChefA>(__func__, [](BossChefA* b) { b->construct(); });
    QEL_LOG(L"The chef comes in with %d hit points.", boss->hitPoints);
}
