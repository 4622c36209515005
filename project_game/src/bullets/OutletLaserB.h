// OutletLaserB: a stronger laser outlet: damage 300, beam style 2, band of 8 units each side.
#pragma once

#include "OutletLaser.h"

class OutletLaserB : public OutletLaser {
    QEL_DECLARE_CLASS()
public:
    OutletLaserB();
};
