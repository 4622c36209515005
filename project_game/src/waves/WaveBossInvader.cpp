// WaveBossInvader: the boss-wave preparation; the creation is still a stand-in.
#include "WaveBossInvader.h"

#include "BossWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossInvader, L"_6ae46333", 0x6ae46333, Wave::staticClass(), (qelFactory<WaveBossInvader, BasicLink>))

WaveBossInvader::WaveBossInvader() { introText2 = TXT_WAVEBOSSINVADER; }

void WaveBossInvader::local_preCreateWave() { BossWave::prepare(*this, 0, 1.0f, 1.5707964f); }

void WaveBossInvader::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossInvader (variant %d) has no enemies yet and ends at once", variant);
}
