// WaveBarrierIntroduction: the stand-in creation.
#include "WaveBarrierIntroduction.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBarrierIntroduction, L"_4b30de1c", 0x4b30de1c, Wave::staticClass(), (qelFactory<WaveBarrierIntroduction, BasicLink>))

void WaveBarrierIntroduction::local_createWave() {
    QEL_LOG(L"stand-in: WaveBarrierIntroduction (variant %d) has no enemies yet and ends at once", variant);
}
