// WaveClassicSwoop: the stand-in creation.
#include "WaveClassicSwoop.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicSwoop, L"_3434cacd", 0x3434cacd, Wave::staticClass(), (qelFactory<WaveClassicSwoop, BasicLink>))

WaveClassicSwoop::WaveClassicSwoop() {
    introText2 = TXT_WAVECLASSICSWOOP;
}

void WaveClassicSwoop::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicSwoop (variant %d) has no enemies yet and ends at once", variant);
}
