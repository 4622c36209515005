// WaveCircus: the stand-in creation.
#include "WaveCircus.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveCircus, L"_6bc6225c", 0x6bc6225c, Wave::staticClass(), (qelFactory<WaveCircus, BasicLink>))

void WaveCircus::local_createWave() {
    QEL_LOG(L"stand-in: WaveCircus (variant %d) has no enemies yet and ends at once", variant);
}
