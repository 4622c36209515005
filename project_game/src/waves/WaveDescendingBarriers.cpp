// WaveDescendingBarriers: the stand-in creation.
#include "WaveDescendingBarriers.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveDescendingBarriers, L"_6ae860c1", 0x6ae860c1, Wave::staticClass(), (qelFactory<WaveDescendingBarriers, BasicLink>))

void WaveDescendingBarriers::local_createWave() {
    QEL_LOG(L"stand-in: WaveDescendingBarriers (variant %d) has no enemies yet and ends at once", variant);
}
