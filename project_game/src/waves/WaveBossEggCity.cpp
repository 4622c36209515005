// WaveBossEggCity: the boss-wave preparation and the city (no opening bubble).
#include "WaveBossEggCity.h"

#include "BossEggCity.h"
#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossEggCity, L"_25878816", 0x25878816, Wave::staticClass(), (qelFactory<WaveBossEggCity, BasicLink>))

WaveBossEggCity::WaveBossEggCity() { introText2 = TXT_WAVEBOSSEGGCITY; }

// Unlike the other boss waves here, it uses scale 3 and the angle 3.1415927 (π).
void WaveBossEggCity::local_preCreateWave() { BossWave::prepare(*this, 0, 3.0f, 3.1415927f); }

void WaveBossEggCity::local_createWave() {
    // No bubble is shown; the city is built straight away, and its construct runs inside the
    // lambda.
    BossEggCity* boss = BossWave::createBoss<BossEggCity>(__func__, [](BossEggCity* b) { b->construct(); });
    QEL_LOG(L"The egg city comes in with %d hit points.", boss->hitPoints);
}
