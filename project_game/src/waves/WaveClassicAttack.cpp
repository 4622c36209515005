// WaveClassicAttack: the stand-in creation.
#include "WaveClassicAttack.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicAttack, L"_909d80ad", 0x909d80ad, Wave::staticClass(), (qelFactory<WaveClassicAttack, BasicLink>))

void WaveClassicAttack::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicAttack (variant %d) has no enemies yet and ends at once", variant);
}
