// WaveSurroundFootball: the stand-in creation.
#include "WaveSurroundFootball.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSurroundFootball, L"_d1ea3f68", 0xd1ea3f68, Wave::staticClass(), (qelFactory<WaveSurroundFootball, BasicLink>))

void WaveSurroundFootball::local_createWave() {
    QEL_LOG(L"stand-in: WaveSurroundFootball (variant %d) has no enemies yet and ends at once", variant);
}
