// OutletLightning: the lightning gun's outlet: a jittering arc that bows with the wobble, white glints where
// it lands. A kind of continuous outlet that only dresses it.
#pragma once

#include "OutletContinuous.h"

class OutletLightning : public OutletContinuous {
    QEL_DECLARE_CLASS()
public:
    OutletLightning();
};
