// WaveClassic2x2A: the wave through the shared grid construction.
#include "WaveClassic2x2A.h"

#include "GameText.h"
#include "Classic2x2Grid.h"

QEL_IMPLEMENT_CLASS(WaveClassic2x2A, L"_47545672", 0x47545672, Wave::staticClass(), (qelFactory<WaveClassic2x2A, BasicLink>))

WaveClassic2x2A::WaveClassic2x2A() {
    introText2 = TXT_WAVECLASSIC2X2A;
}

void WaveClassic2x2A::local_createWave() { Classic2x2Grid::build(Classic2x2Grid::GRID_A); }
