// WaveBossCrabB: the stand-in creation.
#include "WaveBossCrabB.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabB, L"_b4b0fbe4", 0xb4b0fbe4, Wave::staticClass(), (qelFactory<WaveBossCrabB, BasicLink>))

void WaveBossCrabB::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossCrabB (variant %d) has no enemies yet and ends at once", variant);
}
