// WaveInvaderCrossing: the stand-in creation.
#include "WaveInvaderCrossing.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveInvaderCrossing, L"_b0c24284", 0xb0c24284, Wave::staticClass(), (qelFactory<WaveInvaderCrossing, BasicLink>))

void WaveInvaderCrossing::local_createWave() {
    QEL_LOG(L"stand-in: WaveInvaderCrossing (variant %d) has no enemies yet and ends at once", variant);
}
