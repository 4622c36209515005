// SuperWeaponDefault: the only kind of super weapon; it chooses the payload (a missile, or a mine
// bomb when that unlockable is on). The payloads are not built yet: it logs what it would launch.
#pragma once

#include "SuperWeapon.h"

class SuperWeaponDefault : public SuperWeapon {
    QEL_DECLARE_CLASS()
public:
    void local_fire(Vector where, float depth, float angle) override;
};
