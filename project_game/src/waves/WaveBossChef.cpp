// WaveBossChef: the stand-in creation.
#include "WaveBossChef.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossChef, L"_5acee560", 0x5acee560, Wave::staticClass(), (qelFactory<WaveBossChef, BasicLink>))

void WaveBossChef::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossChef (variant %d) has no enemies yet and ends at once", variant);
}
