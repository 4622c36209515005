// WeaponGatling: its timing and the stand-in shot.
#include "WeaponGatling.h"

QEL_IMPLEMENT_CLASS(WeaponGatling, L"_e06a1570", 0xe06a1570, Weapon::staticClass(), (qelFactory<WeaponGatling, BasicLink>))

WeaponGatling::WeaponGatling() {
    weaponType = 3;
    repeatInterval = 0.095;
    meterCost = 0.05f;
}

void WeaponGatling::local_fire(Vector where, float depth, float angle) {
    fireStandInShot(L"WeaponGatling", where, depth, angle);
}
