// WaveVendingRows: the stand-in creation.
#include "WaveVendingRows.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveVendingRows, L"_2d9f52c9", 0x2d9f52c9, Wave::staticClass(), (qelFactory<WaveVendingRows, BasicLink>))

void WaveVendingRows::local_createWave() {
    QEL_LOG(L"stand-in: WaveVendingRows (variant %d) has no enemies yet and ends at once", variant);
}
