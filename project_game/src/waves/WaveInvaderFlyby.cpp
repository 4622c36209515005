// WaveInvaderFlyby: the stand-in creation.
#include "WaveInvaderFlyby.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveInvaderFlyby, L"_9f0832a2", 0x9f0832a2, Wave::staticClass(), (qelFactory<WaveInvaderFlyby, BasicLink>))

void WaveInvaderFlyby::local_createWave() {
    QEL_LOG(L"stand-in: WaveInvaderFlyby (variant %d) has no enemies yet and ends at once", variant);
}
