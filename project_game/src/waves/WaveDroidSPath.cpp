// WaveDroidSPath: the stand-in creation.
#include "WaveDroidSPath.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveDroidSPath, L"_484d2fe5", 0x484d2fe5, Wave::staticClass(), (qelFactory<WaveDroidSPath, BasicLink>))

void WaveDroidSPath::local_createWave() {
    QEL_LOG(L"stand-in: WaveDroidSPath (variant %d) has no enemies yet and ends at once", variant);
}
