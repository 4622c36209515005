// BulletMachineGunC: its damage, flash size and both looks.
#include "BulletMachineGunC.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletMachineGunC, L"_16beec5a", 0x16beec5a, BulletMachineGun::staticClass(),
                    (qelFactory<BulletMachineGunC, BasicLink>))

BulletMachineGunC::BulletMachineGunC() {
    damage = 150;
    // The largest flash of the three kinds, beside A's 0.75 and B's 1.0.
    flashScale = 1.25f;
    setStreakSkin(L"bulletMachineGun:2");
}

void BulletMachineGunC::netPostReplicate() {
    BulletMachineGun::netPostReplicate();
    // Runs after the base step; when the Rev Arid switch is on, it swaps the constructor's frame 2
    // for the alternative frame 5.
    if (ClientEffects::revAridShip()) setStreakSkin(L"bulletMachineGun:5");
}
