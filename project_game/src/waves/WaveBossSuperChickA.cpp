// WaveBossSuperChickA: the stand-in creation.
#include "WaveBossSuperChickA.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossSuperChickA, L"_6de4bdbc", 0x6de4bdbc, Wave::staticClass(), (qelFactory<WaveBossSuperChickA, BasicLink>))

void WaveBossSuperChickA::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossSuperChickA (variant %d) has no enemies yet and ends at once", variant);
}
