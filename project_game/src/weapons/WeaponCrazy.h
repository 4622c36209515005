// WeaponCrazy: weapon type 9, one writhing beam that locks on to the nearest enemy in a cone of
// pi/8 ahead and burns it ten times a second while held. The level makes it stronger and thicker;
// there is always exactly one outlet from level 0 on.
#pragma once

#include <vector>

#include "WeaponContinuous.h"

class WeaponCrazy : public WeaponContinuous {
    QEL_DECLARE_CLASS()
public:
    WeaponCrazy();
    void local_setPowerLevel(int32_t level) override;
    // The outlet of a level (none below 0).
    static std::vector<Mount> mounts(int32_t level);
};
