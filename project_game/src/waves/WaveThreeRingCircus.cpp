// WaveThreeRingCircus: the stand-in creation.
#include "WaveThreeRingCircus.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveThreeRingCircus, L"_f0cd7624", 0xf0cd7624, Wave::staticClass(), (qelFactory<WaveThreeRingCircus, BasicLink>))

void WaveThreeRingCircus::local_createWave() {
    QEL_LOG(L"stand-in: WaveThreeRingCircus (variant %d) has no enemies yet and ends at once", variant);
}
