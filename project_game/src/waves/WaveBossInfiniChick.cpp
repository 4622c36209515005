// WaveBossInfiniChick: the stand-in creation.
#include "WaveBossInfiniChick.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossInfiniChick, L"_6243b149", 0x6243b149, Wave::staticClass(), (qelFactory<WaveBossInfiniChick, BasicLink>))

void WaveBossInfiniChick::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossInfiniChick (variant %d) has no enemies yet and ends at once", variant);
}
