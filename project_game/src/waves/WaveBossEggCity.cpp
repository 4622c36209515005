// WaveBossEggCity: the stand-in creation.
#include "WaveBossEggCity.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossEggCity, L"_25878816", 0x25878816, Wave::staticClass(), (qelFactory<WaveBossEggCity, BasicLink>))

void WaveBossEggCity::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossEggCity (variant %d) has no enemies yet and ends at once", variant);
}
