// WaveBossEggCannon: the preparation, the opening bubble and the cannon.
#include "WaveBossEggCannon.h"

#include "BossEggCannonB.h"
#include "BossWave.h"
#include "GameText.h"

QEL_IMPLEMENT_CLASS(WaveBossEggCannon, L"_a4f5b73a", 0xa4f5b73a, Wave::staticClass(), (qelFactory<WaveBossEggCannon, BasicLink>))

WaveBossEggCannon::WaveBossEggCannon() { introText2 = TXT_WAVEBOSSEGGCANNON; }

void WaveBossEggCannon::local_preCreateWave() { BossWave::prepare(*this, MUSIC_EGGCANNON, 3.0f, 0.0f); }

void WaveBossEggCannon::local_createWave() {
    BossWave::showBubble(TXT_BUBBLEEGGCANNONB);
    // The body's construct call runs the fighting cannon's construction.
    BossWave::createBoss<BossEggCannonB>("local_createWave", [](BossEggCannonB* boss) { boss->BossEggCannon::construct(); });
}
