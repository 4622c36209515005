// BulletGatlingB: a heavier Gatling streak (120 damage).
#pragma once

#include "BulletGatling.h"

class BulletGatlingB : public BulletGatling {
    QEL_DECLARE_CLASS()
public:
    BulletGatlingB();
};
