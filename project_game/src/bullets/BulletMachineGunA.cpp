// BulletMachineGunA: its damage, flash size and both looks.
#include "BulletMachineGunA.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletMachineGunA, L"_16beec58", 0x16beec58, BulletMachineGun::staticClass(),
                    (qelFactory<BulletMachineGunA, BasicLink>))

BulletMachineGunA::BulletMachineGunA() {
    damage = 70;
    // The smallest flash of the three kinds; B uses 1.0 and C uses 1.25.
    flashScale = 0.75f;
    setStreakSkin(L"bulletMachineGun:0");
}

void BulletMachineGunA::netPostReplicate() {
    BulletMachineGun::netPostReplicate();
    // Runs after the base replication step; when the switch is on, it replaces the skin set by the
    // constructor with the alternative frame 3.
    if (ClientEffects::revAridShip()) setStreakSkin(L"bulletMachineGun:3");
}
