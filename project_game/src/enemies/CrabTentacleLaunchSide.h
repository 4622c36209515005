// CrabTentacleLaunchSide: the launch arm mounted on the crab's sides; only its three poses are its own.
#pragma once

#include "CrabTentacleLaunch.h"

class CrabTentacleLaunchSide : public CrabTentacleLaunch {
    QEL_DECLARE_CLASS()
public:
    void applyPhasePose(int32_t phase) override;
};
