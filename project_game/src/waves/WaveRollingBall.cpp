// WaveRollingBall: the stand-in creation.
#include "WaveRollingBall.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveRollingBall, L"_b9a2eb05", 0xb9a2eb05, Wave::staticClass(), (qelFactory<WaveRollingBall, BasicLink>))

void WaveRollingBall::local_createWave() {
    QEL_LOG(L"stand-in: WaveRollingBall (variant %d) has no enemies yet and ends at once", variant);
}
