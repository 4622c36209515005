// BulletGatlingA: a heavier Gatling streak (90 damage).
#pragma once

#include "BulletGatling.h"

class BulletGatlingA : public BulletGatling {
    QEL_DECLARE_CLASS()
public:
    BulletGatlingA();
};
