// BulletBolt2A: the second look tinted green.
#pragma once

#include "BulletBolt2.h"

class BulletBolt2A : public BulletBolt2 {
    QEL_DECLARE_CLASS()
public:
    BulletBolt2A();
};
