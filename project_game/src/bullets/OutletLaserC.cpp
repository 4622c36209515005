// OutletLaserC: its constants.
#include "OutletLaserC.h"

QEL_IMPLEMENT_CLASS(OutletLaserC, L"_d782c008", 0xd782c008, OutletLaser::staticClass(), (qelFactory<OutletLaserC, BasicLink>))

OutletLaserC::OutletLaserC() {
    // Four times the base laser's damage of 100, with style 3 and a 10-unit band.
    damage = 400;
    level = 3;
    bandHalfWidth = 10.0f;
}
