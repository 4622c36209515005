// WaveZoravarsNChicks: the stand-in creation.
#include "WaveZoravarsNChicks.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveZoravarsNChicks, L"_e856da2e", 0xe856da2e, Wave::staticClass(), (qelFactory<WaveZoravarsNChicks, BasicLink>))

void WaveZoravarsNChicks::local_createWave() {
    QEL_LOG(L"stand-in: WaveZoravarsNChicks (variant %d) has no enemies yet and ends at once", variant);
}
