// WaveZoravarRings: the stand-in creation.
#include "WaveZoravarRings.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveZoravarRings, L"_bdf32e5b", 0xbdf32e5b, Wave::staticClass(), (qelFactory<WaveZoravarRings, BasicLink>))

void WaveZoravarRings::local_createWave() {
    QEL_LOG(L"stand-in: WaveZoravarRings (variant %d) has no enemies yet and ends at once", variant);
}
