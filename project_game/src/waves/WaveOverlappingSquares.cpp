// WaveOverlappingSquares: the stand-in creation.
#include "WaveOverlappingSquares.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveOverlappingSquares, L"_dd5e4a3e", 0xdd5e4a3e, Wave::staticClass(), (qelFactory<WaveOverlappingSquares, BasicLink>))

void WaveOverlappingSquares::local_createWave() {
    QEL_LOG(L"stand-in: WaveOverlappingSquares (variant %d) has no enemies yet and ends at once", variant);
}
