// WeaponLightning: its timing and the stand-in shot.
#include "WeaponLightning.h"

#include "Logger.h"

QEL_IMPLEMENT_CLASS(WeaponLightning, L"_5a7f79ce", 0x5a7f79ce, WeaponContinuous::staticClass(), (qelFactory<WeaponLightning, BasicLink>))

WeaponLightning::WeaponLightning() {
    weaponType = 4;
    repeatInterval = 0.17;
    meterCost = 0.085f;
}

void WeaponLightning::local_fire(Vector, float, float) {
    shotsFired += 1;
    QEL_LOG(L"stand-in: WeaponLightning fires no shots yet (power level %d)", powerLevel);
}
