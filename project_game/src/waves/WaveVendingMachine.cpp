// WaveVendingMachine: the stand-in creation.
#include "WaveVendingMachine.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveVendingMachine, L"_c7aabc93", 0xc7aabc93, Wave::staticClass(), (qelFactory<WaveVendingMachine, BasicLink>))

void WaveVendingMachine::local_createWave() {
    QEL_LOG(L"stand-in: WaveVendingMachine (variant %d) has no enemies yet and ends at once", variant);
}
