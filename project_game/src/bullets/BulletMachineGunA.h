// BulletMachineGunA: a machine-gun streak of 70 damage.
#pragma once

#include "BulletMachineGun.h"

class BulletMachineGunA : public BulletMachineGun {
    QEL_DECLARE_CLASS()
public:
    BulletMachineGunA();
    void netPostReplicate() override;
};
