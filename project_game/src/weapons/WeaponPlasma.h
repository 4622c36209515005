// WeaponPlasma: weapon type 5, one straight plasma beam in a cone of pi/8 whose damage and power
// grow with the level.
#pragma once

#include <vector>

#include "WeaponContinuous.h"

class WeaponPlasma : public WeaponContinuous {
    QEL_DECLARE_CLASS()
public:
    WeaponPlasma();
    void local_setPowerLevel(int32_t level) override;
    // The outlet of a level (none below 0).
    static std::vector<Mount> mounts(int32_t level);
};
