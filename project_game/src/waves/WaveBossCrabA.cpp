// WaveBossCrabA: the stand-in creation.
#include "WaveBossCrabA.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabA, L"_b4b0fbe3", 0xb4b0fbe3, Wave::staticClass(), (qelFactory<WaveBossCrabA, BasicLink>))

void WaveBossCrabA::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossCrabA (variant %d) has no enemies yet and ends at once", variant);
}
