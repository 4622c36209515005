// WaveDroidHorizontal: the stand-in creation.
#include "WaveDroidHorizontal.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveDroidHorizontal, L"_bb5fa7af", 0xbb5fa7af, Wave::staticClass(), (qelFactory<WaveDroidHorizontal, BasicLink>))

void WaveDroidHorizontal::local_createWave() {
    QEL_LOG(L"stand-in: WaveDroidHorizontal (variant %d) has no enemies yet and ends at once", variant);
}
