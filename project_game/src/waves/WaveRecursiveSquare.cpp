// WaveRecursiveSquare: the stand-in creation.
#include "WaveRecursiveSquare.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveRecursiveSquare, L"_9a33369c", 0x9a33369c, Wave::staticClass(), (qelFactory<WaveRecursiveSquare, BasicLink>))

void WaveRecursiveSquare::local_createWave() {
    QEL_LOG(L"stand-in: WaveRecursiveSquare (variant %d) has no enemies yet and ends at once", variant);
}
