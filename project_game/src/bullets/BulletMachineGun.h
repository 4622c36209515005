// BulletMachineGun: the machine gun's streaks (the parent of the three kinds A, B and C, never
// fired itself): 0x40 damage, a hit flash of the kind's size, an alternative look with the Rev
// Arid ship switch.
#pragma once

#include "BulletFast.h"

class BulletMachineGun : public BulletFast {
    QEL_DECLARE_CLASS()
public:
    BulletMachineGun();
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), 0.0f);
    }

    float flashScale = 1.0f;
};
