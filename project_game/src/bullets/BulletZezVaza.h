// BulletZezVaza: the wingman's streak; its look and hit tint swap with the Rev Arid ship switch,
// so that the wingman's shots always differ from the player's.
#pragma once

#include "BulletFast.h"

class BulletZezVaza : public BulletFast {
    QEL_DECLARE_CLASS()
public:
    BulletZezVaza();
    void netPostReplicate() override;
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), 0.0f);
    }
};
