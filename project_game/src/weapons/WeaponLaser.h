// WeaponLaser: weapon type 2, the pulse laser. It launches nothing: its power level decides how
// many laser outlets it carries, where on the ship and how strong, from one beam ahead at level 0
// to five in a narrow fan from level 8. Each shot makes every outlet strike along its line and
// flash its beam on the clients.
#pragma once

#include <cstdint>
#include <vector>

#include "Weapon.h"

class OutletLaser;

class WeaponLaser : public Weapon {
    QEL_DECLARE_CLASS()
public:
    // One outlet of a level: its strength (0 plain to 3 strongest), mount (x, y) in the ship's
    // frame and angle offset.
    struct Mount {
        int32_t strength;
        float x;
        float y;
        float angle;
    };

    WeaponLaser();
    // The fire call, then every live outlet strikes; the ship kicks back. Server only.
    void fire() override;
    void local_fire(Vector position, float depth, float angle) override;
    void local_setPowerLevel(int32_t level) override;

    // The outlets of a level, in creation order (none below 0).
    static std::vector<Mount> mounts(int32_t level);
    // The outlets, live ones only, in child order.
    std::vector<OutletLaser*> outlets() const;
};
