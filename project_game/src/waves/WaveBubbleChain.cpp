// WaveBubbleChain: the stand-in creation.
#include "WaveBubbleChain.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBubbleChain, L"_8421ef62", 0x8421ef62, Wave::staticClass(), (qelFactory<WaveBubbleChain, BasicLink>))

void WaveBubbleChain::local_createWave() {
    QEL_LOG(L"stand-in: WaveBubbleChain (variant %d) has no enemies yet and ends at once", variant);
}
