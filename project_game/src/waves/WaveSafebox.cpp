// WaveSafebox: the stand-in creation.
#include "WaveSafebox.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSafebox, L"_a0ac96bb", 0xa0ac96bb, Wave::staticClass(), (qelFactory<WaveSafebox, BasicLink>))

void WaveSafebox::local_createWave() {
    QEL_LOG(L"stand-in: WaveSafebox (variant %d) has no enemies yet and ends at once", variant);
}
