// WeaponLightning: weapon type 4, electric beams in a cone of pi/16: one straight beam up to level
// 5, a pair spread by pi/16 from level 6, and at level 20 a straight beam with a rear pair.
#pragma once

#include <vector>

#include "WeaponContinuous.h"

class WeaponLightning : public WeaponContinuous {
    QEL_DECLARE_CLASS()
public:
    WeaponLightning();
    void local_setPowerLevel(int32_t level) override;
    // The outlets of a level, in creation order (none below 0).
    static std::vector<Mount> mounts(int32_t level);
};
