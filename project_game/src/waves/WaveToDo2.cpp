// WaveToDo2: the stand-in creation.
#include "WaveToDo2.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveToDo2, L"_885b313b", 0x885b313b, Wave::staticClass(), (qelFactory<WaveToDo2, BasicLink>))

void WaveToDo2::local_createWave() {
    QEL_LOG(L"stand-in: WaveToDo2 (variant %d) has no enemies yet and ends at once", variant);
}
