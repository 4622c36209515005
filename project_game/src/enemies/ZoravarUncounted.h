// ZoravarUncounted: an armoured chicken that a boss makes. Left out of the statistics and worth
// one point, but the wave still waits for it.
#pragma once

#include "ZoravarMetal.h"

class ZoravarUncounted : public ZoravarMetal {
    QEL_DECLARE_CLASS()
public:
    ZoravarUncounted();

    void netPostReplicate() override;
};
