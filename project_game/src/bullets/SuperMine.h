// SuperMine: the super weapon's payload with the mine-bomb unlockable: stays where it is laid,
// charges visibly for one second and blows up there with the missile's effect on the enemies.
// Each launch counts as a missile used.
#pragma once

#include "GameObject.h"

class SuperMine : public GameObject {
    QEL_DECLARE_CLASS()
public:
    static constexpr double FUSE = 1.0;

    SuperMine();

    void tick(double total, double dt) override;
    virtual void local_construct(PlayerInfo* owner, Vector position, float z);

    // The remote calls (flags 3).
    void construct(PlayerInfo* owner, Vector position, float z);
    void explode();
    void local_explode();
    void local_constructCall(PlayerInfo* owner, Vector position) {
        local_construct(owner, Vector(position.x, position.y, 0.0f), position.z);
    }

    double fuse = FUSE;   // server only; not replicated
};
