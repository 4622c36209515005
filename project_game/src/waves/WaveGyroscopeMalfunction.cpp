// WaveGyroscopeMalfunction: the stand-in creation.
#include "WaveGyroscopeMalfunction.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveGyroscopeMalfunction, L"_6862ba6e", 0x6862ba6e, Wave::staticClass(), (qelFactory<WaveGyroscopeMalfunction, BasicLink>))

void WaveGyroscopeMalfunction::local_createWave() {
    QEL_LOG(L"stand-in: WaveGyroscopeMalfunction (variant %d) has no enemies yet and ends at once", variant);
}
