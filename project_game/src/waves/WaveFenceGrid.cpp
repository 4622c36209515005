// WaveFenceGrid: the stand-in creation.
#include "WaveFenceGrid.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveFenceGrid, L"_a82aab7a", 0xa82aab7a, Wave::staticClass(), (qelFactory<WaveFenceGrid, BasicLink>))

void WaveFenceGrid::local_createWave() {
    QEL_LOG(L"stand-in: WaveFenceGrid (variant %d) has no enemies yet and ends at once", variant);
}
