// WeaponContinuous: its registry entry.
#include "WeaponContinuous.h"

QEL_IMPLEMENT_CLASS(WeaponContinuous, L"_38dfc6c1", 0x38dfc6c1, Weapon::staticClass(),
                    (qelFactory<WeaponContinuous, BasicLink>))
