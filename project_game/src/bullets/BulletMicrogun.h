// BulletMicrogun: the microgun satellite's streak; a flare and four sparks thrown back from the
// target mark its hit.
#pragma once

#include "BulletFast.h"

class BulletMicrogun : public BulletFast {
    QEL_DECLARE_CLASS()
public:
    BulletMicrogun();
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), 0.0f);
    }
};
