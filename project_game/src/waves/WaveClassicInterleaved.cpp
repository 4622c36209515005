// WaveClassicInterleaved: the stand-in creation.
#include "WaveClassicInterleaved.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicInterleaved, L"_f2a12288", 0xf2a12288, Wave::staticClass(), (qelFactory<WaveClassicInterleaved, BasicLink>))

WaveClassicInterleaved::WaveClassicInterleaved() {
    bKillBonus = true;
    introText2 = TXT_WAVECLASSICINTERLEAVED;
}

void WaveClassicInterleaved::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicInterleaved (variant %d) has no enemies yet and ends at once", variant);
}
