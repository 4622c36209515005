// OutletLaserA: its constants.
#include "OutletLaserA.h"

QEL_IMPLEMENT_CLASS(OutletLaserA, L"_d782c006", 0xd782c006, OutletLaser::staticClass(), (qelFactory<OutletLaserA, BasicLink>))

OutletLaserA::OutletLaserA() {
    // Doubles the base laser's damage of 100, with style 1 and a 6-unit band.
    damage = 200;
    level = 1;
    bandHalfWidth = 6.0f;
}
