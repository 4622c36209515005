// WaveFenceBarrier: the stand-in creation.
#include "WaveFenceBarrier.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveFenceBarrier, L"_661324bb", 0x661324bb, Wave::staticClass(), (qelFactory<WaveFenceBarrier, BasicLink>))

void WaveFenceBarrier::local_createWave() {
    QEL_LOG(L"stand-in: WaveFenceBarrier (variant %d) has no enemies yet and ends at once", variant);
}
