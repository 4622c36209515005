// WaveSurroundMorph: the stand-in creation.
#include "WaveSurroundMorph.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSurroundMorph, L"_f4ff0a9b", 0xf4ff0a9b, Wave::staticClass(), (qelFactory<WaveSurroundMorph, BasicLink>))

void WaveSurroundMorph::local_createWave() {
    QEL_LOG(L"stand-in: WaveSurroundMorph (variant %d) has no enemies yet and ends at once", variant);
}
