// WaveBossAppleCore: the stand-in creation.
#include "WaveBossAppleCore.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossAppleCore, L"_35f4e605", 0x35f4e605, Wave::staticClass(), (qelFactory<WaveBossAppleCore, BasicLink>))

void WaveBossAppleCore::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossAppleCore (variant %d) has no enemies yet and ends at once", variant);
}
