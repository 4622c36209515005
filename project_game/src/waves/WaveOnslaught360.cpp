// WaveOnslaught360: the stand-in creation.
#include "WaveOnslaught360.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveOnslaught360, L"_ad958d81", 0xad958d81, Wave::staticClass(), (qelFactory<WaveOnslaught360, BasicLink>))

void WaveOnslaught360::local_createWave() {
    QEL_LOG(L"stand-in: WaveOnslaught360 (variant %d) has no enemies yet and ends at once", variant);
}
