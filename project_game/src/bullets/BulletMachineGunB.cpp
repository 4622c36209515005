// BulletMachineGunB: its damage, flash size and both looks.
#include "BulletMachineGunB.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletMachineGunB, L"_16beec59", 0x16beec59, BulletMachineGun::staticClass(),
                    (qelFactory<BulletMachineGunB, BasicLink>))

BulletMachineGunB::BulletMachineGunB() {
    damage = 100;
    // The middle flash size, between A's 0.75 and C's 1.25.
    flashScale = 1.0f;
    setStreakSkin(L"bulletMachineGun:1");
}

void BulletMachineGunB::netPostReplicate() {
    BulletMachineGun::netPostReplicate();
    // Runs after the base step; when the Rev Arid switch is on, it swaps the constructor's frame 1
    // for the alternative frame 4.
    if (ClientEffects::revAridShip()) setStreakSkin(L"bulletMachineGun:4");
}
