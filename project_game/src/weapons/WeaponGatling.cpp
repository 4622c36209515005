// WeaponGatling: its timing and the stand-in shot.
#include "WeaponGatling.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WeaponGatling, L"_e06a1570", 0xe06a1570, Weapon::staticClass(), (qelFactory<WeaponGatling, BasicLink>))

WeaponGatling::WeaponGatling() {
    weaponType = 3;
    repeatInterval = 0.095;
    meterCost = 0.05f;
}

void WeaponGatling::local_fire(Vector, float, float) {
    shotsFired += 1;
    QEL_LOG(L"stand-in: WeaponGatling fires no shots yet (power level %d)", powerLevel);
}
