// BulletMachineGunC: a machine-gun streak of 150 damage.
#pragma once

#include "BulletMachineGun.h"

class BulletMachineGunC : public BulletMachineGun {
    QEL_DECLARE_CLASS()
public:
    BulletMachineGunC();
    void netPostReplicate() override;
};
