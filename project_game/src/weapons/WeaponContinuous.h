// WeaponContinuous: the base of the beam guns (lightning, plasma, crazy): no projectiles, but beam
// outlets fixed to the ship as its children, switched on while the button is held and striking at
// every shot the base's timing decides. The kinds only choose their outlets by power level.
#pragma once

#include <cstdint>
#include <vector>

#include "Weapon.h"

class OutletContinuous;

class WeaponContinuous : public Weapon {
    QEL_DECLARE_CLASS()
public:
    // One outlet of a level: mount (forward, side) in the ship's frame, angle offset, damage of a
    // strike and power (thickness, flare size, hum pitch).
    struct Mount {
        float forward;
        float side;
        float angle;
        int32_t damage;
        float power;
    };

    // Every live outlet strikes once; the ship kicks back. Server only; sends no fire call.
    void fire() override;
    void startFiring() override;
    void stopFiring() override;
    virtual void local_startFiring();
    virtual void local_stopFiring();

    // The power of a single-beam gun's outlet at levels 0 to 19 (the same from 10 on).
    static float beamPower(int32_t level);

    // The outlets, live ones only, in child order.
    std::vector<OutletContinuous*> outlets() const;

protected:
    // Replaces the outlets with one of the given kind per mount, on every peer alike.
    void rebuildOutlets(const std::vector<Mount>& mounts, float coneWidth, OutletContinuous* (*make)(),
                        const char* file);
};
