// WaveBubbleBath: the stand-in creation.
#include "WaveBubbleBath.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBubbleBath, L"_976538be", 0x976538be, Wave::staticClass(), (qelFactory<WaveBubbleBath, BasicLink>))

void WaveBubbleBath::local_createWave() {
    QEL_LOG(L"stand-in: WaveBubbleBath (variant %d) has no enemies yet and ends at once", variant);
}
