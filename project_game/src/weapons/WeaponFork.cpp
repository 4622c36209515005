// WeaponFork: its timing and the stand-in shot.
#include "WeaponFork.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WeaponFork, L"_91f7945c", 0x91f7945c, Weapon::staticClass(), (qelFactory<WeaponFork, BasicLink>))

WeaponFork::WeaponFork() {
    weaponType = 6;
    repeatInterval = 0.3;
    meterCost = 0.125f;
}

void WeaponFork::local_fire(Vector, float, float) {
    shotsFired += 1;
    QEL_LOG(L"stand-in: WeaponFork fires no shots yet (power level %d)", powerLevel);
}
