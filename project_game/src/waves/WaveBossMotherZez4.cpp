// WaveBossMotherZez4: the stand-in creation.
#include "WaveBossMotherZez4.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossMotherZez4, L"_30f92b06", 0x30f92b06, Wave::staticClass(), (qelFactory<WaveBossMotherZez4, BasicLink>))

void WaveBossMotherZez4::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossMotherZez4 (variant %d) has no enemies yet and ends at once", variant);
}
