// WaveBossEggCannon: the stand-in creation.
#include "WaveBossEggCannon.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossEggCannon, L"_a4f5b73a", 0xa4f5b73a, Wave::staticClass(), (qelFactory<WaveBossEggCannon, BasicLink>))

void WaveBossEggCannon::local_createWave() {
    QEL_LOG(L"stand-in: WaveBossEggCannon (variant %d) has no enemies yet and ends at once", variant);
}
