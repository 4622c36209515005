// ChickUncounted: a chick that a boss makes; outside the statistics and worth one point, but the
// wave still waits for it.
#pragma once

#include "Chick.h"

class ChickUncounted : public Chick {
    QEL_DECLARE_CLASS()
public:
    ChickUncounted();

    void netPostReplicate() override;
};
