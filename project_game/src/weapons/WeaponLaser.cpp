// WeaponLaser: its timing and the stand-in shot.
#include "WeaponLaser.h"

QEL_IMPLEMENT_CLASS(WeaponLaser, L"_d14f0981", 0xd14f0981, Weapon::staticClass(), (qelFactory<WeaponLaser, BasicLink>))

WeaponLaser::WeaponLaser() {
    weaponType = 2;
    repeatInterval = 0.35;
    meterCost = 0.175f;
}

void WeaponLaser::local_fire(Vector where, float depth, float angle) {
    fireStandInShot(L"WeaponLaser", where, depth, angle);
}
