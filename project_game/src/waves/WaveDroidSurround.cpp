// WaveDroidSurround: the stand-in creation.
#include "WaveDroidSurround.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveDroidSurround, L"_e3248247", 0xe3248247, Wave::staticClass(), (qelFactory<WaveDroidSurround, BasicLink>))

void WaveDroidSurround::local_createWave() {
    QEL_LOG(L"stand-in: WaveDroidSurround (variant %d) has no enemies yet and ends at once", variant);
}
