// BulletGatling: the Gatling gun's light streak (thin, unclipped at the muzzle); a small white
// flare marks its hit. The heavier kinds build on it.
#pragma once

#include "BulletFast.h"

class BulletGatling : public BulletFast {
    QEL_DECLARE_CLASS()
public:
    BulletGatling();
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), 0.0f);
    }
};
