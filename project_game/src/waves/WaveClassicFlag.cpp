// WaveClassicFlag: the stand-in creation.
#include "WaveClassicFlag.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicFlag, L"_475f212f", 0x475f212f, Wave::staticClass(), (qelFactory<WaveClassicFlag, BasicLink>))

WaveClassicFlag::WaveClassicFlag() {
    introText2 = TXT_WAVECLASSICFLAG;
}

void WaveClassicFlag::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicFlag (variant %d) has no enemies yet and ends at once", variant);
}
