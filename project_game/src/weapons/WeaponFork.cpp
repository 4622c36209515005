// WeaponFork: its timing and the stand-in shot.
#include "WeaponFork.h"

QEL_IMPLEMENT_CLASS(WeaponFork, L"_91f7945c", 0x91f7945c, Weapon::staticClass(), (qelFactory<WeaponFork, BasicLink>))

WeaponFork::WeaponFork() {
    weaponType = 6;
    repeatInterval = 0.3;
    meterCost = 0.125f;
}

void WeaponFork::local_fire(Vector where, float depth, float angle) {
    fireStandInShot(L"WeaponFork", where, depth, angle);
}
