// WaveBossCrabC: the stand-in creation.
#include "WaveBossCrabC.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossCrabC, L"_b4b0fbe5", 0xb4b0fbe5, Wave::staticClass(), (qelFactory<WaveBossCrabC, BasicLink>))

void WaveBossCrabC::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossCrabC (variant %d) has no enemies yet and ends at once", variant);
}
