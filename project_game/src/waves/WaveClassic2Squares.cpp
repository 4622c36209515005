// WaveClassic2Squares: the stand-in creation.
#include "WaveClassic2Squares.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassic2Squares, L"_644c948b", 0x644c948b, Wave::staticClass(), (qelFactory<WaveClassic2Squares, BasicLink>))

WaveClassic2Squares::WaveClassic2Squares() {
}

void WaveClassic2Squares::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassic2Squares (variant %d) has no enemies yet and ends at once", variant);
}
