// BulletSwarmA: a swarm missile of 100 damage with its own trail and flare.
#pragma once

#include "BulletSwarm.h"

class BulletSwarmA : public BulletSwarm {
    QEL_DECLARE_CLASS()
public:
    BulletSwarmA();
};
