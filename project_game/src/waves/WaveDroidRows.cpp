// WaveDroidRows: the stand-in creation.
#include "WaveDroidRows.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveDroidRows, L"_1976ae30", 0x1976ae30, Wave::staticClass(), (qelFactory<WaveDroidRows, BasicLink>))

void WaveDroidRows::local_createWave() {
    QEL_LOG(L"stand-in: WaveDroidRows (variant %d) has no enemies yet and ends at once", variant);
}
