// WaveClassic2x2C: the wave through the shared grid construction.
#include "WaveClassic2x2C.h"

#include "GameText.h"
#include "Classic2x2Grid.h"

QEL_IMPLEMENT_CLASS(WaveClassic2x2C, L"_47545674", 0x47545674, Wave::staticClass(), (qelFactory<WaveClassic2x2C, BasicLink>))

WaveClassic2x2C::WaveClassic2x2C() {
    introText2 = TXT_WAVECLASSIC2X2C;
}

void WaveClassic2x2C::local_createWave() { Classic2x2Grid::build(Classic2x2Grid::GRID_C); }

void WaveClassic2x2C::local_preCreateWave() {
    Wave::local_preCreateWave();
    // Assigned after the base step has run, so it replaces whatever the base set there; the A and
    // B variants keep the base value.
    playfieldScale = 1.5f;
}
