// WaveCyclone: the stand-in creation.
#include "WaveCyclone.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveCyclone, L"_08d25e00", 0x08d25e00, Wave::staticClass(), (qelFactory<WaveCyclone, BasicLink>))

void WaveCyclone::local_createWave() {
    QEL_LOG(L"stand-in: WaveCyclone (variant %d) has no enemies yet and ends at once", variant);
}
