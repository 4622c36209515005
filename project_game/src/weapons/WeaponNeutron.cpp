// WeaponNeutron: its timing and the stand-in shot.
#include "WeaponNeutron.h"

QEL_IMPLEMENT_CLASS(WeaponNeutron, L"_04ad0335", 0x04ad0335, Weapon::staticClass(), (qelFactory<WeaponNeutron, BasicLink>))

WeaponNeutron::WeaponNeutron() {
    weaponType = 1;
    repeatInterval = 0.35;
    meterCost = 0.15f;
}

void WeaponNeutron::local_fire(Vector where, float depth, float angle) {
    fireStandInShot(L"WeaponNeutron", where, depth, angle);
}
