// WaveSupernovaSafebox: the stand-in creation.
#include "WaveSupernovaSafebox.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSupernovaSafebox, L"_d3a0dfbe", 0xd3a0dfbe, Wave::staticClass(), (qelFactory<WaveSupernovaSafebox, BasicLink>))

void WaveSupernovaSafebox::local_createWave() {
    QEL_LOG(L"stand-in: WaveSupernovaSafebox (variant %d) has no enemies yet and ends at once", variant);
}
