// WaveBossSuperChickA: the boss-wave preparation; the creation is still a stand-in.
#include "WaveBossSuperChickA.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossSuperChickA, L"_6de4bdbc", 0x6de4bdbc, Wave::staticClass(), (qelFactory<WaveBossSuperChickA, BasicLink>))

WaveBossSuperChickA::WaveBossSuperChickA() { introText2 = TXT_WAVEBOSSSUPERCHICKA; }

void WaveBossSuperChickA::local_preCreateWave() { BossWave::prepare(*this, MUSIC_EGGCANNON, 1.0f, 1.5707964f); }

void WaveBossSuperChickA::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossSuperChickA (variant %d) has no enemies yet and ends at once", variant);
}
