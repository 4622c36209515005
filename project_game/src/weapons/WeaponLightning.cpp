// WeaponLightning: its timing and the stand-in shot.
#include "WeaponLightning.h"

QEL_IMPLEMENT_CLASS(WeaponLightning, L"_5a7f79ce", 0x5a7f79ce, WeaponContinuous::staticClass(), (qelFactory<WeaponLightning, BasicLink>))

WeaponLightning::WeaponLightning() {
    weaponType = 4;
    repeatInterval = 0.17;
    meterCost = 0.085f;
}

void WeaponLightning::local_fire(Vector where, float depth, float angle) {
    fireStandInShot(L"WeaponLightning", where, depth, angle);
}
