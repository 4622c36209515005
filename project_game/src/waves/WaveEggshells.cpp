// WaveEggshells: the stand-in creation.
#include "WaveEggshells.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveEggshells, L"_16f368d1", 0x16f368d1, Wave::staticClass(), (qelFactory<WaveEggshells, BasicLink>))

void WaveEggshells::local_createWave() {
    QEL_LOG(L"stand-in: WaveEggshells (variant %d) has no enemies yet and ends at once", variant);
}
