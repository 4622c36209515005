// BulletForkA: the fork gun's heavy bullet (450 damage, its own sprite).
#pragma once

#include "BulletFork.h"

class BulletForkA : public BulletFork {
    QEL_DECLARE_CLASS()
public:
    BulletForkA();
};
