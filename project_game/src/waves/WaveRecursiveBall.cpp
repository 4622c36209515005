// WaveRecursiveBall: the stand-in creation.
#include "WaveRecursiveBall.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveRecursiveBall, L"_01bfeaa6", 0x01bfeaa6, Wave::staticClass(), (qelFactory<WaveRecursiveBall, BasicLink>))

void WaveRecursiveBall::local_createWave() {
    QEL_LOG(L"stand-in: WaveRecursiveBall (variant %d) has no enemies yet and ends at once", variant);
}
