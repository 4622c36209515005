// WaveEnemyCrossing: the stand-in creation.
#include "WaveEnemyCrossing.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveEnemyCrossing, L"_257f2419", 0x257f2419, Wave::staticClass(), (qelFactory<WaveEnemyCrossing, BasicLink>))

void WaveEnemyCrossing::local_createWave() {
    QEL_LOG(L"stand-in: WaveEnemyCrossing (variant %d) has no enemies yet and ends at once", variant);
}
