// WeaponCrazy: its timing and the stand-in shot.
#include "WeaponCrazy.h"

QEL_IMPLEMENT_CLASS(WeaponCrazy, L"_d0b53593", 0xd0b53593, WeaponContinuous::staticClass(), (qelFactory<WeaponCrazy, BasicLink>))

WeaponCrazy::WeaponCrazy() {
    weaponType = 9;
    repeatInterval = 0.1;
    meterCost = 0.055f;
}

void WeaponCrazy::local_fire(Vector where, float depth, float angle) {
    fireStandInShot(L"WeaponCrazy", where, depth, angle);
}
