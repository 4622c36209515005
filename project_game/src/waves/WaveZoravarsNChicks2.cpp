// WaveZoravarsNChicks2: the stand-in creation.
#include "WaveZoravarsNChicks2.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveZoravarsNChicks2, L"_f3322020", 0xf3322020, Wave::staticClass(), (qelFactory<WaveZoravarsNChicks2, BasicLink>))

void WaveZoravarsNChicks2::local_createWave() {
    QEL_LOG(L"stand-in: WaveZoravarsNChicks2 (variant %d) has no enemies yet and ends at once", variant);
}
