// WaveUFOIntroduction: the stand-in creation.
#include "WaveUFOIntroduction.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveUFOIntroduction, L"_4c84047f", 0x4c84047f, Wave::staticClass(), (qelFactory<WaveUFOIntroduction, BasicLink>))

void WaveUFOIntroduction::local_createWave() {
    QEL_LOG(L"stand-in: WaveUFOIntroduction (variant %d) has no enemies yet and ends at once", variant);
}
