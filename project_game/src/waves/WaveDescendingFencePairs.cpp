// WaveDescendingFencePairs: the stand-in creation.
#include "WaveDescendingFencePairs.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveDescendingFencePairs, L"_6a14a7c7", 0x6a14a7c7, Wave::staticClass(), (qelFactory<WaveDescendingFencePairs, BasicLink>))

void WaveDescendingFencePairs::local_createWave() {
    QEL_LOG(L"stand-in: WaveDescendingFencePairs (variant %d) has no enemies yet and ends at once", variant);
}
