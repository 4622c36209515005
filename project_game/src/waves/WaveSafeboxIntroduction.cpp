// WaveSafeboxIntroduction: the stand-in creation.
#include "WaveSafeboxIntroduction.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveSafeboxIntroduction, L"_3e909cfd", 0x3e909cfd, Wave::staticClass(), (qelFactory<WaveSafeboxIntroduction, BasicLink>))

void WaveSafeboxIntroduction::local_createWave() {
    QEL_LOG(L"stand-in: WaveSafeboxIntroduction (variant %d) has no enemies yet and ends at once", variant);
}
