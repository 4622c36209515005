// WaveSpiral: the stand-in creation.
#include "WaveSpiral.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSpiral, L"_9192a5be", 0x9192a5be, Wave::staticClass(), (qelFactory<WaveSpiral, BasicLink>))

void WaveSpiral::local_createWave() {
    QEL_LOG(L"stand-in: WaveSpiral (variant %d) has no enemies yet and ends at once", variant);
}
