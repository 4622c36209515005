// WaveClassic2x2B: the stand-in creation.
#include "WaveClassic2x2B.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassic2x2B, L"_47545673", 0x47545673, Wave::staticClass(), (qelFactory<WaveClassic2x2B, BasicLink>))

WaveClassic2x2B::WaveClassic2x2B() {
    introText2 = TXT_WAVECLASSIC2X2B;
}

void WaveClassic2x2B::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassic2x2B (variant %d) has no enemies yet and ends at once", variant);
}
