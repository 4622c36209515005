// WaveClassicWobble: the stand-in creation.
#include "WaveClassicWobble.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicWobble, L"_c38aaa90", 0xc38aaa90, Wave::staticClass(), (qelFactory<WaveClassicWobble, BasicLink>))

WaveClassicWobble::WaveClassicWobble() {
    introText2 = TXT_WAVECLASSICWOBBLE;
}

void WaveClassicWobble::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicWobble (variant %d) has no enemies yet and ends at once", variant);
}
