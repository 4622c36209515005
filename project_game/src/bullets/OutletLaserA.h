// OutletLaserA: a stronger laser outlet: damage 200, beam style 1, band of 6 units each side.
#pragma once

#include "OutletLaser.h"

class OutletLaserA : public OutletLaser {
    QEL_DECLARE_CLASS()
public:
    OutletLaserA();
};
