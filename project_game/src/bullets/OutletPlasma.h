// OutletPlasma: the plasma gun's outlet: a straight flowing beam that turns noisy on a target, magenta
// flares and glints. A kind of continuous outlet that only dresses it.
#pragma once

#include "OutletContinuous.h"

class OutletPlasma : public OutletContinuous {
    QEL_DECLARE_CLASS()
public:
    OutletPlasma();
};
