// WaveClassicComb: the stand-in creation.
#include "WaveClassicComb.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicComb, L"_475d8a56", 0x475d8a56, Wave::staticClass(), (qelFactory<WaveClassicComb, BasicLink>))

WaveClassicComb::WaveClassicComb() {
    introText2 = TXT_WAVECLASSICCOMB;
}

void WaveClassicComb::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicComb (variant %d) has no enemies yet and ends at once", variant);
}
