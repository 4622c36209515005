// WaveClassic2x2C: the stand-in creation.
#include "WaveClassic2x2C.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassic2x2C, L"_47545674", 0x47545674, Wave::staticClass(), (qelFactory<WaveClassic2x2C, BasicLink>))

WaveClassic2x2C::WaveClassic2x2C() {
    introText2 = TXT_WAVECLASSIC2X2C;
}

void WaveClassic2x2C::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassic2x2C (variant %d) has no enemies yet and ends at once", variant);
}
