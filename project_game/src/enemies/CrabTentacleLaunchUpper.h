// CrabTentacleLaunchUpper: the launch arm mounted high on the crab's body; only its three poses are its own.
#pragma once

#include "CrabTentacleLaunch.h"

class CrabTentacleLaunchUpper : public CrabTentacleLaunch {
    QEL_DECLARE_CLASS()
public:
    void applyPhasePose(int32_t phase) override;
};
