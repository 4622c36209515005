// WaveClassic2x2A: the stand-in creation.
#include "WaveClassic2x2A.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassic2x2A, L"_47545672", 0x47545672, Wave::staticClass(), (qelFactory<WaveClassic2x2A, BasicLink>))

WaveClassic2x2A::WaveClassic2x2A() {
    introText2 = TXT_WAVECLASSIC2X2A;
}

void WaveClassic2x2A::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassic2x2A (variant %d) has no enemies yet and ends at once", variant);
}
