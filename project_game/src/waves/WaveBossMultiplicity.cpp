// WaveBossMultiplicity: the stand-in creation.
#include "WaveBossMultiplicity.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossMultiplicity, L"_0ae97293", 0x0ae97293, Wave::staticClass(), (qelFactory<WaveBossMultiplicity, BasicLink>))

void WaveBossMultiplicity::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossMultiplicity (variant %d) has no enemies yet and ends at once", variant);
}
