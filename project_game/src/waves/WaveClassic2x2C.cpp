// WaveClassic2x2C: the stand-in creation.
#include "WaveClassic2x2C.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassic2x2C, L"_47545674", 0x47545674, Wave::staticClass(), (qelFactory<WaveClassic2x2C, BasicLink>))

void WaveClassic2x2C::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassic2x2C (variant %d) has no enemies yet and ends at once", variant);
}
