// BulletBolt2C: the large second look tinted red.
#pragma once

#include "BulletBolt2B.h"

class BulletBolt2C : public BulletBolt2B {
    QEL_DECLARE_CLASS()
public:
    BulletBolt2C();
};
