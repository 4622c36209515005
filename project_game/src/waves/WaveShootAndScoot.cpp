// WaveShootAndScoot: the stand-in creation.
#include "WaveShootAndScoot.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveShootAndScoot, L"_25e2627b", 0x25e2627b, Wave::staticClass(), (qelFactory<WaveShootAndScoot, BasicLink>))

void WaveShootAndScoot::local_createWave() {
    QEL_LOG(L"stand-in: WaveShootAndScoot (variant %d) has no enemies yet and ends at once", variant);
}
