// BulletSwarmB: a swarm missile of 150 damage with its own trail and flare.
#pragma once

#include "BulletSwarm.h"

class BulletSwarmB : public BulletSwarm {
    QEL_DECLARE_CLASS()
public:
    BulletSwarmB();
};
