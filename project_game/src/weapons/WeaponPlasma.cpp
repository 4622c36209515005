// WeaponPlasma: its timing and the stand-in shot.
#include "WeaponPlasma.h"

QEL_IMPLEMENT_CLASS(WeaponPlasma, L"_05424628", 0x05424628, WeaponContinuous::staticClass(), (qelFactory<WeaponPlasma, BasicLink>))

WeaponPlasma::WeaponPlasma() {
    weaponType = 5;
    repeatInterval = 0.2;
    meterCost = 0.13f;
}

void WeaponPlasma::local_fire(Vector where, float depth, float angle) {
    fireStandInShot(L"WeaponPlasma", where, depth, angle);
}
