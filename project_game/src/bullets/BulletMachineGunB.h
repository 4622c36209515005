// BulletMachineGunB: a machine-gun streak of 100 damage.
#pragma once

#include "BulletMachineGun.h"

class BulletMachineGunB : public BulletMachineGun {
    QEL_DECLARE_CLASS()
public:
    BulletMachineGunB();
    void netPostReplicate() override;
};
