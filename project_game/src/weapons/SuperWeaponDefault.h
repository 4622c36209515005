// SuperWeaponDefault: the only kind of super weapon; it chooses the payload (a missile, or a mine
// bomb when that unlockable is on) and launches it into the controller's shot layer.
#pragma once

#include "SuperWeapon.h"

class SuperWeaponDefault : public SuperWeapon {
    QEL_DECLARE_CLASS()
public:
    // The controller's switch of the mine-bomb unlockable.
    static constexpr int32_t MINEBOMBSWITCH = 5;

    void local_fire(Vector where, float depth, float angle) override;
};
