// WaveSurroundFences: the stand-in creation.
#include "WaveSurroundFences.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSurroundFences, L"_83d4e3c9", 0x83d4e3c9, Wave::staticClass(), (qelFactory<WaveSurroundFences, BasicLink>))

void WaveSurroundFences::local_createWave() {
    QEL_LOG(L"stand-in: WaveSurroundFences (variant %d) has no enemies yet and ends at once", variant);
}
