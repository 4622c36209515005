// WaveSector: the stand-in creation.
#include "WaveSector.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSector, L"_90c85843", 0x90c85843, Wave::staticClass(), (qelFactory<WaveSector, BasicLink>))

void WaveSector::local_createWave() {
    QEL_LOG(L"stand-in: WaveSector (variant %d) has no enemies yet and ends at once", variant);
}
