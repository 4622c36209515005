// WaveBulletSpray: the stand-in creation.
#include "WaveBulletSpray.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBulletSpray, L"_54dc94ca", 0x54dc94ca, Wave::staticClass(), (qelFactory<WaveBulletSpray, BasicLink>))

void WaveBulletSpray::local_createWave() {
    QEL_LOG(L"stand-in: WaveBulletSpray (variant %d) has no enemies yet and ends at once", variant);
}
