// WaveFeatherAmbush: the stand-in creation.
#include "WaveFeatherAmbush.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveFeatherAmbush, L"_fbdece32", 0xfbdece32, Wave::staticClass(), (qelFactory<WaveFeatherAmbush, BasicLink>))

void WaveFeatherAmbush::local_createWave() {
    QEL_LOG(L"stand-in: WaveFeatherAmbush (variant %d) has no enemies yet and ends at once", variant);
}
