// WaveInvaders: the stand-in creation.
#include "WaveInvaders.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveInvaders, L"_896d490f", 0x896d490f, Wave::staticClass(), (qelFactory<WaveInvaders, BasicLink>))

void WaveInvaders::local_createWave() {
    QEL_LOG(L"stand-in: WaveInvaders (variant %d) has no enemies yet and ends at once", variant);
}
