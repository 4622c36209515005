// BulletBolt4A: the fourth look tinted red.
#pragma once

#include "BulletBolt4.h"

class BulletBolt4A : public BulletBolt4 {
    QEL_DECLARE_CLASS()
public:
    BulletBolt4A();
};
