// OutletCrazyBeam: the crazy gun's outlet: a writhing pink beam whose ribbon widens with the power, its
// flares twice the usual size. A kind of continuous outlet that only dresses it.
#pragma once

#include "OutletContinuous.h"

class OutletCrazyBeam : public OutletContinuous {
    QEL_DECLARE_CLASS()
public:
    OutletCrazyBeam();
    // The body's ribbon is as wide as the power (clients; the server has no body).
    void netPostReplicate() override;
};
