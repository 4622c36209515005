// WaveClassicInterleaved: the stand-in creation.
#include "WaveClassicInterleaved.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicInterleaved, L"_f2a12288", 0xf2a12288, Wave::staticClass(), (qelFactory<WaveClassicInterleaved, BasicLink>))

void WaveClassicInterleaved::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicInterleaved (variant %d) has no enemies yet and ends at once", variant);
}
