// WaveSwimming: the stand-in creation.
#include "WaveSwimming.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSwimming, L"_5b56d25e", 0x5b56d25e, Wave::staticClass(), (qelFactory<WaveSwimming, BasicLink>))

void WaveSwimming::local_createWave() {
    QEL_LOG(L"stand-in: WaveSwimming (variant %d) has no enemies yet and ends at once", variant);
}
