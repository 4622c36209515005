// WaveFeatherBelt: the stand-in creation.
#include "WaveFeatherBelt.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveFeatherBelt, L"_506500d9", 0x506500d9, Wave::staticClass(), (qelFactory<WaveFeatherBelt, BasicLink>))

void WaveFeatherBelt::local_createWave() {
    QEL_LOG(L"stand-in: WaveFeatherBelt (variant %d) has no enemies yet and ends at once", variant);
}
