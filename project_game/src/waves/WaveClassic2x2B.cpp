// WaveClassic2x2B: the wave through the shared grid construction.
#include "WaveClassic2x2B.h"

#include "GameText.h"
#include "Classic2x2Grid.h"

QEL_IMPLEMENT_CLASS(WaveClassic2x2B, L"_47545673", 0x47545673, Wave::staticClass(), (qelFactory<WaveClassic2x2B, BasicLink>))

WaveClassic2x2B::WaveClassic2x2B() {
    introText2 = TXT_WAVECLASSIC2X2B;
}

void WaveClassic2x2B::local_createWave() { Classic2x2Grid::build(Classic2x2Grid::GRID_B); }
