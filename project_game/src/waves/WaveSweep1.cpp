// WaveSweep1: the stand-in creation.
#include "WaveSweep1.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSweep1, L"_920eea28", 0x920eea28, Wave::staticClass(), (qelFactory<WaveSweep1, BasicLink>))

void WaveSweep1::local_createWave() {
    QEL_LOG(L"stand-in: WaveSweep1 (variant %d) has no enemies yet and ends at once", variant);
}
