// WaveBossInvader: the stand-in creation.
#include "WaveBossInvader.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossInvader, L"_6ae46333", 0x6ae46333, Wave::staticClass(), (qelFactory<WaveBossInvader, BasicLink>))

void WaveBossInvader::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossInvader (variant %d) has no enemies yet and ends at once", variant);
}
