// Wave01: the stand-in creation.
#include "Wave01.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(Wave01, L"_d20e8054", 0xd20e8054, Wave::staticClass(), (qelFactory<Wave01, BasicLink>))

void Wave01::local_createWave() {
    QEL_LOG(L"stand-in: Wave01 (variant %d) has no enemies yet and ends at once", variant);
}
