// WaveRoulette: the stand-in creation.
#include "WaveRoulette.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveRoulette, L"_232ab307", 0x232ab307, Wave::staticClass(), (qelFactory<WaveRoulette, BasicLink>))

void WaveRoulette::local_createWave() {
    QEL_LOG(L"stand-in: WaveRoulette (variant %d) has no enemies yet and ends at once", variant);
}
