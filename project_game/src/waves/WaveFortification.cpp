// WaveFortification: the stand-in creation.
#include "WaveFortification.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveFortification, L"_bafa8b04", 0xbafa8b04, Wave::staticClass(), (qelFactory<WaveFortification, BasicLink>))

void WaveFortification::local_createWave() {
    QEL_LOG(L"stand-in: WaveFortification (variant %d) has no enemies yet and ends at once", variant);
}
