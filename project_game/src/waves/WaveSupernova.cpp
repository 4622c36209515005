// WaveSupernova: the stand-in creation.
#include "WaveSupernova.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSupernova, L"_f6391796", 0xf6391796, Wave::staticClass(), (qelFactory<WaveSupernova, BasicLink>))

void WaveSupernova::local_createWave() {
    QEL_LOG(L"stand-in: WaveSupernova (variant %d) has no enemies yet and ends at once", variant);
}
