// WaveClassicCircular: the stand-in creation.
#include "WaveClassicCircular.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicCircular, L"_b3473d2a", 0xb3473d2a, Wave::staticClass(), (qelFactory<WaveClassicCircular, BasicLink>))

WaveClassicCircular::WaveClassicCircular() {
    introText2 = TXT_WAVECLASSICCIRCULAR;
}

void WaveClassicCircular::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicCircular (variant %d) has no enemies yet and ends at once", variant);
}
