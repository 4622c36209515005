// WaveSweep2: the stand-in creation.
#include "WaveSweep2.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSweep2, L"_920eea29", 0x920eea29, Wave::staticClass(), (qelFactory<WaveSweep2, BasicLink>))

void WaveSweep2::local_createWave() {
    QEL_LOG(L"stand-in: WaveSweep2 (variant %d) has no enemies yet and ends at once", variant);
}
