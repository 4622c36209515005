// OutletLaserC: a stronger laser outlet: damage 400, beam style 3, band of 10 units each side.
#pragma once

#include "OutletLaser.h"

class OutletLaserC : public OutletLaser {
    QEL_DECLARE_CLASS()
public:
    OutletLaserC();
};
