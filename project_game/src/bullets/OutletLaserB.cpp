// OutletLaserB: its constants.
#include "OutletLaserB.h"

QEL_IMPLEMENT_CLASS(OutletLaserB, L"_d782c007", 0xd782c007, OutletLaser::staticClass(), (qelFactory<OutletLaserB, BasicLink>))

OutletLaserB::OutletLaserB() {
    // Triples the base laser's damage of 100, with style 2 and an 8-unit band.
    damage = 300;
    level = 2;
    bandHalfWidth = 8.0f;
}
