// WeaponPlasma: its timing and the stand-in shot.
#include "WeaponPlasma.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WeaponPlasma, L"_05424628", 0x05424628, WeaponContinuous::staticClass(), (qelFactory<WeaponPlasma, BasicLink>))

WeaponPlasma::WeaponPlasma() {
    weaponType = 5;
    repeatInterval = 0.2;
    meterCost = 0.13f;
}

void WeaponPlasma::local_fire(Vector, float, float) {
    shotsFired += 1;
    QEL_LOG(L"stand-in: WeaponPlasma fires no shots yet (power level %d)", powerLevel);
}
