// WaveDroidAttack: the stand-in creation.
#include "WaveDroidAttack.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveDroidAttack, L"_2a8bdd7d", 0x2a8bdd7d, Wave::staticClass(), (qelFactory<WaveDroidAttack, BasicLink>))

void WaveDroidAttack::local_createWave() {
    QEL_LOG(L"stand-in: WaveDroidAttack (variant %d) has no enemies yet and ends at once", variant);
}
