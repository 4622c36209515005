// WaveEggshellIntroduction: the stand-in creation.
#include "WaveEggshellIntroduction.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveEggshellIntroduction, L"_6245c760", 0x6245c760, Wave::staticClass(), (qelFactory<WaveEggshellIntroduction, BasicLink>))

void WaveEggshellIntroduction::local_createWave() {
    QEL_LOG(L"stand-in: WaveEggshellIntroduction (variant %d) has no enemies yet and ends at once", variant);
}
